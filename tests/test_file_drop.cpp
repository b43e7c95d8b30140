// SPDX-License-Identifier: MIT
// Files dropped on the editor from a file manager: one loads as Load... loads it,
// wherever on the window it lands; several load the first and say so; a modified text
// gets the save-before question first; a drop of text stays a drop of text.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/status_text.h"
#include "tests/editor_fixture.h"

namespace lumifold {
namespace {

class FileDrop : public EditorTest {
 protected:
  // Drags `data` over `target` and drops it there, as a file manager offers it (copy or
  // move); the action the drop was accepted with, or IgnoreAction.
  static Qt::DropAction Drop(QWidget* target, const QMimeData& data) {
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();  // the load runs once the drop is over
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }

  std::unique_ptr<QMimeData> Files(std::initializer_list<std::string> names) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string& name : names) urls << QUrl::fromLocalFile(QString::fromStdString(Path(name)));
    data->setUrls(urls);
    data->setText(urls.front().toLocalFile());  // file managers offer the name as text too
    return data;
  }

  QWidget* TextAreaViewport() { return Memo()->viewport(); }

  void SetUp() override {
    EditorTest::SetUp();
    test::WriteBytes(Path("notes.txt"), "Caf\xC3\xA9\n");
    test::WriteBytes(Path("other.txt"), "other\r\n");
  }
};

TEST_F(FileDrop, OneFileLoadsWhereverItLandsAndIsCopiedNotMoved) {
  const std::string loaded = "Loaded " + Path("notes.txt") + " (UTF-8, LF line ends).";
  for (QWidget* target : {TextAreaViewport(), form.outputName.NativeWidget(), form.NativeWidget()}) {
    SCOPED_TRACE(target->metaObject()->className());
    form.textArea.SetText("before");
    form.statusLine.SetText({});
    EXPECT_EQ(Drop(target, *Files({"notes.txt"})), Qt::CopyAction);
    EXPECT_EQ(form.textArea.Text(), "Caf\xC3\xA9\n");
    EXPECT_EQ(StatusText(form.statusLine), loaded);
    EXPECT_EQ(DocumentName(form), Path("notes.txt"));
    EXPECT_TRUE(test::Exists(Path("notes.txt")));
  }
  EXPECT_TRUE(dialogs.order.empty());
  // As a file chosen in Load... does, it makes its folder the current one.
  EXPECT_EQ(QDir::currentPath(), dir.path());
}

TEST_F(FileDrop, SeveralFilesLoadTheFirstAndSaySo) {
  EXPECT_EQ(Drop(TextAreaViewport(), *Files({"other.txt", "notes.txt", "missing.txt"})), Qt::CopyAction);
  EXPECT_EQ(form.textArea.Text(), "other\r\n");
  EXPECT_EQ(StatusText(form.statusLine), "Loaded " + Path("other.txt") +
                                             " (Windows-1252, CR LF line ends). The editor holds one text: 2 "
                                             "other files were not loaded.");
  EXPECT_EQ(OthersNotLoadedText(1), " The editor holds one text: the other file was not loaded.");
}

TEST_F(FileDrop, AModifiedTextGetsTheSaveBeforeQuestionFirst) {
  Type("typed");
  dialogs.confirmAnswers = {ConfirmAnswer::Cancel, ConfirmAnswer::No};
  Drop(TextAreaViewport(), *Files({"notes.txt"}));
  EXPECT_EQ(form.textArea.Text(), "typed");  // Cancel: nothing changes
  EXPECT_TRUE(Modified(form));
  Drop(TextAreaViewport(), *Files({"notes.txt"}));
  EXPECT_EQ(form.textArea.Text(), "Caf\xC3\xA9\n");  // No: the file loads
  EXPECT_EQ(dialogs.confirmations, std::vector<std::string>(2, "Do you want to save before?"));
}

TEST_F(FileDrop, AFileThatCannotBeLoadedGivesTheErrorBoxAndKeepsTheText) {
  form.textArea.SetText("kept");
  Drop(TextAreaViewport(), *Files({"missing.txt"}));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text, "File not found.\n" + Path("missing.txt"));
  EXPECT_EQ(form.textArea.Text(), "kept");
}

TEST_F(FileDrop, TextStaysATextDrop) {
  QMimeData text;
  text.setText("dropped");
  EXPECT_NE(Drop(TextAreaViewport(), text), Qt::IgnoreAction);
  EXPECT_EQ(form.textArea.Text(), "dropped");
  // A web link is no file to load either: the window leaves it alone.
  QMimeData link;
  link.setUrls({QUrl("https://example.org/notes.txt")});
  EXPECT_EQ(Drop(form.NativeWidget(), link), Qt::IgnoreAction);
  EXPECT_TRUE(dialogs.order.empty());
}

}  // namespace
}  // namespace lumifold
