// SPDX-License-Identifier: MIT
#include "platform/windows/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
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
  std::function<bool()> idleStep;
  QTimer idle;  // a zero interval: fires once the event loop is idle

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

// The screen that holds most of `r`, else the primary one.
const QScreen* ScreenHolding(const QRect& r) {
  const QScreen* holding = QGuiApplication::primaryScreen();
  int most = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shared = screen->availableGeometry() & r;
    if (shared.width() * shared.height() > most) {
      most = shared.width() * shared.height();
      holding = screen;
    }
  }
  return holding;
}

// `r`, an inner rectangle placed by its frame's corner, moved (and, if need be, made
// smaller) until it lies wholly in `room` with its frame.
QRect Within(QRect r, const QRect& room) {
  const QSize frame(Form::kFrameWidth, Form::kFrameHeight);
  r.setSize(r.size().boundedTo(room.size() - frame));
  const int right = room.right() + 1 - r.width() - frame.width();
  const int bottom = room.bottom() + 1 - r.height() - frame.height();
  r.moveTopLeft({std::clamp(r.left(), room.left(), std::max(room.left(), right)),
                 std::clamp(r.top(), room.top(), std::max(room.top(), bottom))});
  return r;
}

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

Form::Placement Form::CurrentPlacement() const {
  const bool maximized = widget_->isMaximized();
  // normalGeometry() is the inner rectangle; the frame's offset is the same in either state.
  const QRect inner = maximized ? widget_->normalGeometry() : widget_->geometry();
  const QPoint frame = widget_->geometry().topLeft() - widget_->pos();
  const QPoint outer = maximized ? inner.topLeft() - frame : widget_->pos();
  return {{outer.x(), outer.y(), inner.width(), inner.height()}, maximized};
}

void Form::Place(const Placement& placement) {
  const Bounds& b = placement.bounds;
  QRect wanted(b.left, b.top, b.width, b.height);
  wanted.setSize(wanted.size().expandedTo(widget_->minimumSize()));
  if (const QScreen* screen = ScreenHolding(wanted)) wanted = Within(wanted, screen->availableGeometry());
  widget_->resize(wanted.size());
  widget_->move(wanted.topLeft());
  widget_->setWindowState(placement.maximized ? widget_->windowState() | Qt::WindowMaximized
                                              : widget_->windowState() & ~Qt::WindowMaximized);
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

void Form::WhileIdle(std::function<bool()> step) {
  auto* window = static_cast<FormWindow*>(widget_.get());
  window->idleStep = std::move(step);
  if (!window->idleStep) {
    window->idle.stop();
    return;
  }
  if (window->idle.isActive()) return;
  window->idle.setInterval(0);
  QObject::disconnect(&window->idle, nullptr, nullptr, nullptr);
  QObject::connect(&window->idle, &QTimer::timeout, window, [window] {
    // Stopped while the step runs: an error box's own event loop must not run it again.
    window->idle.stop();
    bool more = false;
    if (window->isVisible() && window->idleStep) Dispatch([&] { more = window->idleStep(); });
    if (more && window->idleStep) {
      window->idle.start();
    } else {
      window->idleStep = nullptr;
    }
  });
  window->idle.start();
}

}  // namespace lumifold
