// SPDX-License-Identifier: MIT
#include "platform/windows/controls.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextLayout>
#include <algorithm>

#include "platform/windows/application.h"
#include "platform/windows/cp1252.h"

namespace lumifold {
namespace {

template <class W>
W* Place(W* widget, Bounds b) {
  widget->setGeometry(b.left, b.top, b.width, b.height);
  return widget;
}

// Enter presses the focused push button as Space does. Without this, only a default
// button in a dialog answers Enter, and the program's forms are no dialogs.
class PushButton : public QPushButton {
 public:
  PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
      QPushButton::keyPressEvent(event);
      return;
    }
    if (!event->isAutoRepeat()) click();
    event->accept();
  }
};

QString DecodeName(std::string_view text) {
  return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// The status line's label: it lays its text out again whenever either changes.
class StatusLabel : public QLabel {
 public:
  explicit StatusLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  QString fullText;

  void Show(const QString& text) {
    fullText = text;
    setToolTip(text);
    Elide();
  }

  // The right end's text, which the left text never covers.
  QLabel* right = new QLabel(this);

  void ShowRight(const QString& text) {
    right->setText(text);
    PlaceRight();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    PlaceRight();
  }

 private:
  void PlaceRight() {
    const int width = right->text().isEmpty() ? 0 : right->sizeHint().width();
    right->setGeometry(this->width() - width, 0, width, height());
    setContentsMargins(0, 0, width == 0 ? 0 : width + fontMetrics().averageCharWidth() * 2, 0);
    Elide();
  }
  // The whole text, in a second row where one is too narrow and the label has room for
  // two; only a text longer than that is shortened in the middle of its last row.
  void Elide() {
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width();
    if (metrics.horizontalAdvance(fullText) <= width || contentsRect().height() < 2 * metrics.lineSpacing()) {
      setText(metrics.elidedText(fullText, Qt::ElideMiddle, width));
      return;
    }
    QTextLayout layout(fullText, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    const qsizetype cut = std::max(1, first.textLength());
    setText(fullText.left(cut).trimmed() + u'\n' +
            metrics.elidedText(fullText.mid(cut).trimmed(), Qt::ElideMiddle, width));
  }
};

}  // namespace

void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void SetTabOrder(std::initializer_list<const Control*> order) {
  const Control* previous = nullptr;
  for (const Control* control : order) {
    if (previous) QWidget::setTabOrder(previous->NativeWidget(), control->NativeWidget());
    previous = control;
  }
}

Label::Label(Form& form, std::string_view caption, int left, int top, LabelFont font)
    : Control(new QLabel(FromCp1252(caption), form.NativeWidget())) {
  QFont f = NativeWidget()->font();
  f.setPointSize(font.pointSize);
  f.setBold(font.bold);
  NativeWidget()->setFont(f);
  NativeWidget()->move(left, top);
  NativeWidget()->adjustSize();
}

Label::Label(Form& form, std::string_view caption, Bounds bounds)
    : Control(Place(new QLabel(FromCp1252(caption), form.NativeWidget()), bounds)) {}

ButtonControl::ButtonControl(QAbstractButton* button) : Control(button), button_(button) {}

Button::Button(Form& form, std::string_view caption, Bounds bounds)
    : ButtonControl(Place(new PushButton(FromCp1252(caption), form.NativeWidget()), bounds)) {}

void Button::OnClick(std::function<void()> handler) {
  QObject::connect(button_, &QAbstractButton::clicked, button_,
                   [handler = std::move(handler)] { Dispatch(handler); });
}

bool CheckableControl::Checked() const { return button_->isChecked(); }
void CheckableControl::SetChecked(bool checked) { button_->setChecked(checked); }

CheckBox::CheckBox(Form& form, std::string_view caption, Bounds bounds)
    : CheckableControl(Place(new QCheckBox(FromCp1252(caption), form.NativeWidget()), bounds)) {}

void CheckBox::OnClick(std::function<void()> handler) {
  QObject::connect(button_, &QAbstractButton::toggled, button_,
                   [handler = std::move(handler)](bool) { Dispatch(handler); });
}

RadioButton::RadioButton(Form& form, std::string_view caption, Bounds bounds)
    : CheckableControl(Place(new QRadioButton(FromCp1252(caption), form.NativeWidget()), bounds)) {
  // Tab stops at the checked button of the group only, at its own place in the order;
  // the others still take the focus from a click or the arrow keys.
  button_->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(button_, &QAbstractButton::toggled, button_, [b = button_](bool checked) {
    b->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  });
}

void RadioButton::OnClick(std::function<void()> handler) {
  QObject::connect(button_, &QAbstractButton::toggled, button_, [handler = std::move(handler)](bool checked) {
    if (checked) Dispatch(handler);
  });
}

StatusLine::StatusLine(Form& form, Bounds bounds)
    : Control(Place(new StatusLabel(form.NativeWidget()), bounds)) {}

void StatusLine::SetText(std::string_view text) {
  static_cast<StatusLabel*>(NativeWidget())->Show(DecodeName(text));
}

void StatusLine::SetRightText(std::string_view text) {
  static_cast<StatusLabel*>(NativeWidget())
      ->ShowRight(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

Edit::Edit(Form& form, Bounds bounds)
    : Control(Place(new QLineEdit(form.NativeWidget()), bounds)),
      edit_(static_cast<QLineEdit*>(NativeWidget())) {}

std::string Edit::Text() const { return QFile::encodeName(edit_->text()).toStdString(); }
void Edit::SetText(std::string_view text) { edit_->setText(DecodeName(text)); }

}  // namespace lumifold
