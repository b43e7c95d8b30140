// SPDX-License-Identifier: MIT
#include "platform/windows/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/windows/application.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/window_font.h"

namespace lumifold {
namespace {

// Qt's top-level window, passing a close by the frame to the form's handler and moving
// its anchored children when it is resized.
class FormWindow : public QWidget {
 public:
  std::function<bool()> frameClose;

  struct Anchored {
    QWidget* widget;
    QRect designed;
    Anchors anchors;
  };
  QSize designed;
  std::vector<Anchored> anchored;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int dx = width() - designed.width(), dy = height() - designed.height();
    for (const Anchored& a : anchored) {
      QRect r = a.designed;
      if (a.anchors.right) a.anchors.left ? r.setWidth(r.width() + dx) : r.translate(dx, 0);
      if (a.anchors.bottom) a.anchors.top ? r.setHeight(r.height() + dy) : r.translate(0, dy);
      a.widget->setGeometry(r);
    }
  }

  void closeEvent(QCloseEvent* event) override {
    bool close = true;
    if (frameClose) {
      close = false;  // an I/O error in the handler keeps the window
      Dispatch([&] { close = frameClose(); });
    }
    event->setAccepted(close);
  }
};

}  // namespace

Form::Form(std::string_view caption, Bounds outer) : widget_(std::make_unique<FormWindow>()) {
  widget_->setWindowTitle(FromCp1252(caption));
  widget_->setFont(WindowFont());
  widget_->setBackgroundRole(QPalette::Button);
  widget_->setAutoFillBackground(true);
  auto* window = static_cast<FormWindow*>(widget_.get());
  window->designed = QSize(outer.width - kFrameWidth, outer.height - kFrameHeight);
  widget_->setMinimumSize(window->designed);
  widget_->resize(window->designed);
  widget_->move(outer.left, outer.top);
}

Form::~Form() = default;

void Form::Show() { widget_->show(); }
void Form::Hide() { widget_->hide(); }

void Form::BringToFront() {
  widget_->raise();
  widget_->activateWindow();
}

bool Form::Visible() const { return widget_->isVisible(); }

void Form::SetCursor(CursorShape shape) {
  widget_->setCursor(shape == CursorShape::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
}

void Form::OnFrameClose(std::function<bool()> handler) {
  static_cast<FormWindow*>(widget_.get())->frameClose = std::move(handler);
}

void Form::SetAnchors(QWidget* child, Anchors anchors) {
  static_cast<FormWindow*>(widget_.get())->anchored.push_back({child, child->geometry(), anchors});
}

void Form::GrowFor(QWidget* child) {
  auto* window = static_cast<FormWindow*>(widget_.get());
  const QSize wanted = child->sizeHint();
  const QSize first = window->designed + QSize(std::max(0, wanted.width() - child->width()),
                                               std::max(0, wanted.height() - child->height()));
  widget_->setMinimumSize(first);
  widget_->resize(first);
}

void Form::SetCaption(std::string_view caption) { widget_->setWindowTitle(FromCp1252(caption)); }

void Form::RunCreation(const std::function<void()>& formCreate) { Dispatch(formCreate); }

}  // namespace lumifold
