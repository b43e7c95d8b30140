// SPDX-License-Identifier: MIT
#include "platform/windows/qt_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/windows/cp1252.h"

namespace lumifold {
namespace {

// The confirmation answers its letters, Y, N and C, with or without Alt or Shift, as the
// buttons' underlined letters promise.
class ConfirmDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!(event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier))) {
      switch (event->key()) {
        case Qt::Key_Y: done(kConfirmYes); return;
        case Qt::Key_N: done(kConfirmNo); return;
        case Qt::Key_C: reject(); return;
        default: break;
      }
    }
    QDialog::keyPressEvent(event);
  }
};

// The room a caption needs in a window manager's title bar: its text in a title font,
// which is larger and bolder than the window font, beside an icon and three buttons.
int CaptionRoom(const QString& caption, const QFont& windowFont) {
  QFont title = windowFont;
  title.setPointSizeF(std::max(title.pointSizeF(), 11.0));
  title.setBold(true);
  constexpr int kIconAndButtons = 4 * 32;
  return QFontMetrics(title).horizontalAdvance(caption) + kIconAndButtons;
}

}  // namespace

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = FromCp1252(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogSettings& settings) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The description already names its pattern; Qt would show it twice.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(settings.kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                             : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!settings.title.empty()) dialog.setWindowTitle(FromCp1252(settings.title));
  // The folder asked for, else the one where a name without a folder is written; Qt
  // would keep the last one shown.
  const QString folder = QFile::decodeName(QByteArray::fromStdString(settings.folder));
  dialog.setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath());
  const QStringList filters = NameFilters(settings.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const qsizetype index =
        settings.filterIndex >= 1 && settings.filterIndex <= filters.size() ? settings.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!settings.fileName.empty())
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(settings.fileName)));
}

std::optional<std::string> QtDialogHost::RunFileDialog(const FileDialogSettings& settings) {
  int option = 0;
  return RunFileDialog(settings, {}, {}, option);
}

std::optional<std::string> QtDialogHost::RunFileDialog(const FileDialogSettings& settings,
                                                       const std::string& optionLabel,
                                                       const std::vector<std::string>& options, int& option) {
  QFileDialog dialog(QApplication::activeWindow());
  ConfigureFileDialog(dialog, settings);
  QComboBox* choice = nullptr;
  // Qt's own dialog lays its rows out in a grid: the choice goes in a row of its own under
  // the file type.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !options.empty()) {
    choice = new QComboBox(&dialog);
    for (const std::string& o : options) choice->addItem(FromCp1252(o));
    choice->setCurrentIndex(option);
    auto* label = new QLabel(FromCp1252(optionLabel), &dialog);
    label->setBuddy(choice);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(choice, row, 1);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (choice) option = choice->currentIndex();
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.first()).toStdString();
}

std::unique_ptr<QDialog> MakeConfirmDialog(const QString& text, QWidget* parent) {
  std::unique_ptr<QDialog> dialog = std::make_unique<ConfirmDialog>(parent);
  dialog->setWindowTitle(QStringLiteral("Confirm"));

  auto* icon = new QLabel(dialog.get());
  const int side = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog.get());
  icon->setPixmap(
      dialog->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, dialog.get()).pixmap(side));
  auto* message = new QLabel(text, dialog.get());
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(message, 1);

  // A fixed order: QMessageBox would follow the desktop's button layout.
  auto* yes = new QPushButton(QStringLiteral("&Yes"), dialog.get());
  auto* no = new QPushButton(QStringLiteral("&No"), dialog.get());
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog.get());
  yes->setDefault(true);
  QDialog* d = dialog.get();
  QObject::connect(yes, &QPushButton::clicked, d, [d] { d->done(kConfirmYes); });
  QObject::connect(no, &QPushButton::clicked, d, [d] { d->done(kConfirmNo); });
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(yes);
  buttons->addWidget(no);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(d);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  d->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    d->move(screen->availableGeometry().center() - d->rect().center());
  }
  yes->setFocus();
  return dialog;
}

ConfirmAnswer ConfirmAnswerOf(int result) {
  if (result == kConfirmYes) return ConfirmAnswer::Yes;
  if (result == kConfirmNo) return ConfirmAnswer::No;
  return ConfirmAnswer::Cancel;
}

ConfirmAnswer QtDialogHost::Confirm(const std::string& text) {
  const std::unique_ptr<QDialog> dialog = MakeConfirmDialog(FromCp1252(text), QApplication::activeWindow());
  return ConfirmAnswerOf(dialog->exec());
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& caption, const std::string& text,
                                          QWidget* parent) {
  // The message is plain ASCII; a file name under it is in the file system's encoding.
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, FromCp1252(caption),
                                           QFile::decodeName(QByteArray::fromStdString(text)),
                                           QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  // QMessageBox sizes itself to its text and its layout; a spacer across the layout's
  // bottom row makes room for the caption too.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(CaptionRoom(box->windowTitle(), box->font()), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

void QtDialogHost::ShowError(const std::string& caption, const std::string& text) {
  MakeErrorBox(caption, text, QApplication::activeWindow())->exec();
}

}  // namespace lumifold
