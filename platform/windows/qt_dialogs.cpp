#include "platform/windows/qt_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/windows/cp1252.h"

namespace lumifold {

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
  dialog.setAcceptMode(settings.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (!settings.title.empty()) dialog.setWindowTitle(FromCp1252(settings.title));
  const QStringList filters = NameFilters(settings.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const qsizetype index = settings.filterIndex >= 1 && settings.filterIndex <= filters.size()
                                ? settings.filterIndex - 1
                                : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!settings.fileName.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(settings.fileName)));
}

std::optional<std::string> QtDialogHost::RunFileDialog(const FileDialogSettings& settings) {
  QFileDialog dialog(QApplication::activeWindow());
  ConfigureFileDialog(dialog, settings);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.first()).toStdString();
}

std::unique_ptr<QDialog> MakeConfirmDialog(const QString& text, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(QStringLiteral("Confirm"));

  auto* icon = new QLabel(dialog.get());
  const int side = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog.get());
  icon->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, dialog.get()).pixmap(side));
  auto* message = new QLabel(text, dialog.get());
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(message, 1);

  // A fixed order: QMessageBox would follow the desktop's button layout.
  auto* yes = new QPushButton(QStringLiteral("&Yes"), dialog.get());
  auto* no = new QPushButton(QStringLiteral("&No"), dialog.get());
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog.get());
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

void QtDialogHost::ShowError(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, FromCp1252(caption), FromCp1252(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace lumifold
