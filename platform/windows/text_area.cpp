#include "platform/windows/text_area.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>

#include <array>

#include "platform/windows/application.h"
#include "platform/windows/cp1252.h"
#include "platform/windows/memo_widget.h"

namespace lumifold {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400..U+241F: NUL..US
constexpr char16_t kDeletePicture = 0x2421;

const std::array<std::int16_t, 0x10000>& ByteTable() {
  static const auto table = [] {
    std::array<std::int16_t, 0x10000> t;
    t.fill(-1);
    for (int b = 0; b < 256; ++b) t[DisplayChar(static_cast<unsigned char>(b))] = static_cast<std::int16_t>(b);
    return t;
  }();
  return table;
}

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Typed text: what the code page lacks becomes '?'. Control characters stay as they
// are, so that Qt ignores them as it always does.
QString CleanTyped(const QString& text) {
  QString clean;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    clean += c.unicode() < 0x20 || UnicodeToCp1252(c.unicode()) >= 0 ? c : QChar(u'?');
  }
  return clean;
}

// Pasted or dropped text: line breaks of any kind become new lines, control
// characters and the pictures that show them become those bytes, and what the code
// page lacks becomes '?'. Copying inside the text area therefore keeps every byte.
QString CleanPasted(const QString& text) {
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (IsLineBreak(c)) {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      clean += QChar(u'\n');
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      clean += QChar(u'?');
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      clean += QChar(DisplayChar(static_cast<unsigned char>(c)));
    } else if (ByteOfDisplay(c) >= 0) {
      clean += QChar(c);
    } else {
      const int b = UnicodeToCp1252(c);
      clean += b >= 0 ? QChar(DisplayChar(static_cast<unsigned char>(b))) : QChar(u'?');
    }
  }
  return clean;
}

bool ProducesCharacters(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: return !event->text().isEmpty();
  }
}

char TypedByte(QChar c) {
  const int b = UnicodeToCp1252(c.unicode());
  return b < 0 ? '?' : static_cast<char>(b);
}

}  // namespace

char16_t DisplayChar(unsigned char byte) {
  if (byte == '\t') return u'\t';
  if (byte < 0x20) return static_cast<char16_t>(kControlPictures + byte);
  if (byte == 0x7F) return kDeletePicture;
  return Cp1252ToUnicode(byte);
}

int ByteOfDisplay(char16_t c) { return ByteTable()[c]; }

MemoWidget::MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (!settingText && (removed || added) && onUserEdit) Dispatch(onUserEdit);
  });
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
  const bool produces = ProducesCharacters(event);
  const QString text = produces ? CleanTyped(event->text()) : event->text();
  if (produces && onKeyPress) {
    for (const QChar c : text) Dispatch([&] { onKeyPress(TypedByte(c)); });
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (text == event->text() && !(enter && event->modifiers() & Qt::ShiftModifier)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Shift+Enter would insert a line separator inside the line; every Enter starts a line.
  const Qt::KeyboardModifiers modifiers = enter ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
  QKeyEvent clean(event->type(), event->key(), modifiers, text, event->isAutoRepeat(), event->count());
  QPlainTextEdit::keyPressEvent(&clean);
  event->setAccepted(clean.isAccepted());
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = CleanTyped(event->commitString());
  if (onKeyPress) {
    for (const QChar c : commit) Dispatch([&] { onKeyPress(TypedByte(c)); });
  }
  if (commit == event->commitString()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent clean(event->preeditString(), event->attributes());
  clean.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&clean);
}

void MemoWidget::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QMimeData clean;
  clean.setText(CleanPasted(source->text()));
  QPlainTextEdit::insertFromMimeData(&clean);
}

TextArea::TextArea(Form& form, Bounds bounds)
    : Control(new MemoWidget(form.NativeWidget())), memo_(static_cast<MemoWidget*>(NativeWidget())) {
  memo_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

std::string TextArea::Text() const {
  const QTextDocument* doc = memo_->document();
  // Each block's separator becomes CR LF: one byte more than Qt counts for it.
  std::string bytes(static_cast<std::size_t>(doc->characterCount() + doc->blockCount()), '\0');
  char* out = bytes.data();
  const auto& table = ByteTable();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block != doc->begin()) {
      *out++ = '\r';
      *out++ = '\n';
    }
    const QString line = block.text();
    for (const QChar c : line) {
      const int b = table[c.unicode()];
      *out++ = b < 0 ? '?' : static_cast<char>(b);
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

void TextArea::SetText(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      *out++ = QChar(u'\n');
      ++i;
    } else {
      *out++ = QChar(DisplayChar(b));
    }
  }
  text.truncate(out - text.data());
  const QScopedValueRollback<bool> setting(memo_->settingText, true);
  memo_->setPlainText(text);
}

void TextArea::OnKeyPress(std::function<void(char)> handler) { memo_->onKeyPress = std::move(handler); }
void TextArea::OnUserEdit(std::function<void()> handler) { memo_->onUserEdit = std::move(handler); }

}  // namespace lumifold
