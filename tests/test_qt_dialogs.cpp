// SPDX-License-Identifier: MIT
// Qt's dialogs as the program shows them: the file dialogs, the confirmation and the error box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/application_title.h"
#include "platform/windows/dialogs.h"
#include "platform/windows/qt_dialogs.h"
#include "tests/scripted_dialogs.h"

namespace lumifold {
namespace {

TEST(QtFileDialog, FilterStringsBecomeQtNameFilters) {
  // Each description|pattern pair becomes one filter: the patterns go in parentheses after the
  // description, a ';' between patterns becomes a space, and "*.*" becomes "*".
  EXPECT_EQ(NameFilters("Text Files (*.txt)|*.TXT|All Files (*.*)|*.*"),
            QStringList({"Text Files (*.txt) (*.TXT)", "All Files (*.*) (*)"}));
  EXPECT_EQ(NameFilters("Sources|*.c;*.h"), QStringList({"Sources (*.c *.h)"}));
  EXPECT_EQ(NameFilters(""), QStringList());
}

TEST(QtFileDialog, IsQtsOwnWithoutOverwritePromptAndTakesAnyName) {
  QFileDialog dialog;
  // The trailing 2 picks the second filter, so the filter index counts from 1.
  ConfigureFileDialog(dialog,
                      {FileDialogKind::Open, "", "", "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*", 2});
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(dialog.selectedNameFilter(), "All Files (*.*)");  // its pattern part hidden
  // An empty title leaves the dialog with a title of Qt's own rather than an empty one.
  EXPECT_FALSE(dialog.windowTitle().isEmpty());               // Qt's own title

  QFileDialog save;
  ConfigureFileDialog(save, {FileDialogKind::Save, "Select File", "", "", 1});
  EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save.windowTitle(), "Select File");
}

TEST(QtFileDialog, OpensInTheCurrentFolder) {
  const QString before = QDir::currentPath();
  QTemporaryDir first, second;
  // Two folders in turn show that the dialog follows each change of the current folder rather than
  // keeping an earlier one.
  for (const QTemporaryDir* dir : {&first, &second}) {
    QDir::setCurrent(dir->path());
    QFileDialog dialog;
    ConfigureFileDialog(dialog, {FileDialogKind::Save, "Select File", "README.C", "C Files (*.C)|*.C", 1});
    // Canonical paths are compared because a temporary folder's path may pass through links that
    // the dialog resolves differently.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir->path()).canonicalPath());
  }
  // The current folder is restored for later tests; failed EXPECTs do not return early, so this
  // line is still reached.
  QDir::setCurrent(before);
}

// A folder asked for wins over the current one, unless it is gone.
TEST(QtFileDialog, OpensInTheFolderAskedForWhileItExists) {
  const QString before = QDir::currentPath();
  QTemporaryDir current, asked;
  QDir::setCurrent(current.path());
  const std::string gone = asked.path().toStdString() + "/gone";
  // Each pair is a folder asked for and the folder the dialog must open in; "gone" is never
  // created, so it falls back to the current folder.
  for (const auto& [folder, opens] :
       {std::pair{asked.path().toStdString(), asked.path()}, {gone, current.path()}}) {
    QFileDialog dialog;
    ConfigureFileDialog(dialog, {FileDialogKind::Open, "", "", "", 1, folder});
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(opens).canonicalPath()) << folder;
  }
  QDir::setCurrent(before);
}

TEST(QtFileDialog, PatternsMatchWhateverTheCase) {
  QTemporaryDir dir;
  for (const char* name : {"notes.txt", "READ.TXT", "other.doc"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QFileDialog dialog;
  // The only pattern is upper case "*.TXT", yet the lower case notes.txt must still be listed.
  ConfigureFileDialog(dialog, {FileDialogKind::Open, "", "", "Text Files (*.txt)|*.TXT", 1});
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  dialog.setDirectory(dir.path());
  const QModelIndex folder = model->index(dir.path());
  // The model reads the folder in the background; give it time to list all it will.
  EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) >= 2; }, 5000));
  // The short extra wait gives a late row, such as other.doc, time to appear if the filter let it
  // through.
  QTest::qWait(50);
  QStringList shown;
  for (int row = 0; row < model->rowCount(folder); ++row)
    shown << model->index(row, 0, folder).data().toString();
  shown.sort();
  // Sorting is by character code, so "READ.TXT" comes before "notes.txt".
  EXPECT_EQ(shown, QStringList({"READ.TXT", "notes.txt"}));
}

TEST(QtConfirmDialog, AsksYesNoCancelInThatOrderCentredOnTheScreen) {
  const auto dialog = MakeConfirmDialog("Do you want to save before?", nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Confirm");
  QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 3);
  // The dialog is shown before the buttons are sorted, so the sort uses the x positions of the
  // shown layout.
  dialog->show();
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  EXPECT_EQ(buttons[0]->text(), "&Yes");
  EXPECT_EQ(buttons[1]->text(), "&No");
  EXPECT_EQ(buttons[2]->text(), "&Cancel");
  EXPECT_TRUE(buttons[0]->isDefault());
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // A tolerance of 30 pixels (Manhattan distance) allows for frame and rounding differences
  // between the dialog's centre and the screen's.
  EXPECT_LE((dialog->frameGeometry().center() - centre).manhattanLength(), 30);

  // Each answer hides the dialog, so it is shown again before the next answer: Escape gives
  // Cancel, Return the default Yes, a click No, and closing Cancel.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(ConfirmAnswerOf(dialog->result()), ConfirmAnswer::Cancel);
  dialog->show();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_EQ(ConfirmAnswerOf(dialog->result()), ConfirmAnswer::Yes);
  dialog->show();
  buttons[1]->click();
  EXPECT_EQ(ConfirmAnswerOf(dialog->result()), ConfirmAnswer::No);
  dialog->show();
  dialog->close();
  EXPECT_EQ(ConfirmAnswerOf(dialog->result()), ConfirmAnswer::Cancel);
}

TEST(QtConfirmDialog, AnswersItsLettersWithOrWithoutAlt) {
  struct Row {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ConfirmAnswer answer;
  };
  const Row table[] = {
      {Qt::Key_Y, Qt::NoModifier, ConfirmAnswer::Yes},    {Qt::Key_N, Qt::NoModifier, ConfirmAnswer::No},
      {Qt::Key_C, Qt::NoModifier, ConfirmAnswer::Cancel}, {Qt::Key_Y, Qt::AltModifier, ConfirmAnswer::Yes},
      {Qt::Key_N, Qt::AltModifier, ConfirmAnswer::No},    {Qt::Key_C, Qt::AltModifier, ConfirmAnswer::Cancel},
      {Qt::Key_Y, Qt::ShiftModifier, ConfirmAnswer::Yes},
  };
  // The Shift+Y row shows that an upper case letter answers as the lower case one does.
  for (const Row& row : table) {
    SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
    const auto dialog = MakeConfirmDialog("Do you want to save before?", nullptr);
    dialog->show();
    // The key reaches the focused button first, as a key typed by the user does.
    QWidget* focused = dialog->focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, row.key, row.modifiers);
    // An answering key also hides the dialog.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ConfirmAnswerOf(dialog->result()), row.answer);
  }
  // Other letters answer nothing.
  const auto dialog = MakeConfirmDialog("Do you want to save before?", nullptr);
  dialog->show();
  QTest::keyClick(dialog->focusWidget(), Qt::Key_X);
  EXPECT_TRUE(dialog->isVisible());
}

TEST(QtErrorBox, IsWideEnoughForItsCaptionAndNamesTheFileOnItsSecondLine) {
  // The message holds the UTF-8 bytes of "é", which the box must show decoded.
  const auto box = MakeErrorBox(std::string(kApplicationTitle), "File access denied.\n/tmp/caf\xC3\xA9/README.PAS", nullptr);
  box->show();
  EXPECT_EQ(box->windowTitle(), kApplicationTitle.data());
  EXPECT_EQ(box->text(), QString::fromUtf8("File access denied.\n/tmp/café/README.PAS"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  // A title bar draws the caption in a larger, bold font, beside an icon and three
  // buttons of about 24 pixels each.
  QFont title = box->font();
  title.setPointSize(11);
  title.setBold(true);
  // For example, the caption's width at 11 point bold plus 96 pixels for the icon and three
  // buttons is the least width the box may have.
  EXPECT_GE(box->width(), QFontMetrics(title).horizontalAdvance(kApplicationTitle.data()) + 4 * 24);
  // And Qt's own box, for comparison, is narrower than that.
  QMessageBox plain(QMessageBox::Critical, kApplicationTitle.data(), "File access denied.", QMessageBox::Ok);
  plain.show();
  // The plain box is given only the first line of the message.
  EXPECT_LT(plain.width(), box->width());
}

}  // namespace
}  // namespace lumifold
