// SPDX-License-Identifier: MIT
#include "platform/windows/shortcuts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

namespace lumifold {
namespace {

// Swallows the shortcut events of the objects it watches while the form is paused: a
// shortcut that matched is delivered to its owner as one such event.
class ShortcutGate : public QObject {
 public:
  ShortcutGate(QObject* parent, std::function<bool()> paused) : QObject(parent), paused_(std::move(paused)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Shortcut && paused_ && paused_()) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> paused_;
};

}  // namespace

void AddKeyCommands(Form& form, std::initializer_list<KeyCommand> commands, std::function<bool()> paused) {
  QWidget* window = form.NativeWidget();
  auto* gate = new ShortcutGate(window, std::move(paused));
  // The mnemonics of every button, check box and radio button on the form.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) button->installEventFilter(gate);
  for (const KeyCommand& command : commands) {
    auto* button = static_cast<QAbstractButton*>(command.button->NativeWidget());
    QList<QKeySequence> keys;
    QStringList shown;
    for (std::string_view key : command.keys) {
      keys << QKeySequence(QString::fromUtf8(key), QKeySequence::PortableText);
      shown << keys.back().toString(QKeySequence::NativeText);
    }
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->installEventFilter(gate);
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    button->setToolTip(QString::fromUtf8(command.what) + QStringLiteral(" (") +
                       shown.join(QStringLiteral(" or ")) + QLatin1Char(')'));
  }
}

}  // namespace lumifold
