// SPDX-License-Identifier: MIT
// The controls: their events, run through the dispatch point, and what they show.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/files/io_error.h"
#include "platform/windows/controls.h"
#include "platform/windows/form.h"
#include "tests/scripted_dialogs.h"

namespace lumifold {
namespace {

class Controls : public ::testing::Test {
 protected:
  Form form{"Test", {10, 20, 300, 200}};
  ScriptedDialogs dialogs;
};

TEST_F(Controls, ButtonClickRunsThroughTheDispatchPoint) {
  Button button(form, "Go", {0, 0, 50, 25});
  int clicks = 0;
  button.OnClick([&] {
    ++clicks;
    throw EInOutError(kAccessDenied);
  });
  Click(button);
  QTest::mouseClick(button.NativeWidget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(dialogs.errors[1].text, "File access denied.");
  EXPECT_FALSE(static_cast<QPushButton*>(button.NativeWidget())->autoDefault());
}

TEST_F(Controls, EnterPressesTheFocusedButtonAsSpaceDoes) {
  form.Show();
  QApplication::setActiveWindow(form.NativeWidget());
  Button a(form, "A", {0, 0, 50, 25});
  Button b(form, "B", {0, 30, 50, 25});
  std::string clicks;
  a.OnClick([&] { clicks += 'a'; });
  b.OnClick([&] { clicks += 'b'; });
  b.SetFocus();
  QTest::keyClick(b.NativeWidget(), Qt::Key_Return);
  QTest::keyClick(b.NativeWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(b.NativeWidget(), Qt::Key_Space);
  QTest::keyClick(b.NativeWidget(), Qt::Key_Return, Qt::ControlModifier);  // not a press
  EXPECT_EQ(clicks, "bbb");
  EXPECT_FALSE(static_cast<QPushButton*>(a.NativeWidget())->isDefault());
}

TEST_F(Controls, StatusLineNeverTakesTheFocusAndShortensALongTextInTheMiddle) {
  StatusLine line(form, {0, 0, 200, 25});
  EXPECT_EQ(line.NativeWidget()->focusPolicy(), Qt::NoFocus);
  const std::string name =
      "Wrote /tmp/caf\xC3\xA9/" + std::string(80, 'x') + "/README.PAS: 1 screen, 1 line.";
  line.SetText(name);
  EXPECT_EQ(StatusText(line), name);
  const QString shown = static_cast<QLabel*>(line.NativeWidget())->text();
  EXPECT_TRUE(shown.startsWith("Wrote /tmp/caf\u00e9")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("1 line.")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  for (const QString& row : shown.split('\n')) {
    EXPECT_LE(line.NativeWidget()->fontMetrics().horizontalAdvance(row), 200);
  }
  EXPECT_EQ(line.NativeWidget()->toolTip(), QString::fromStdString(name));
}

// A message up to two rows long is shown whole, in a second row where the first is full.
TEST_F(Controls, StatusLineShowsAMessageOfTwoRowsWhole) {
  StatusLine line(form, {0, 0, 425, 25});
  const std::string note =
      "The text now holds characters Windows-1252 has no code for; it will be saved as UTF-8.";
  line.SetRightText("Ln 1, Col 1");
  line.SetText(note);
  const QString shown = static_cast<QLabel*>(line.NativeWidget())->text();
  EXPECT_EQ(QString(shown).replace('\n', ' '), QString::fromStdString(note));
  const QLabel* right = line.NativeWidget()->findChild<QLabel*>();
  for (const QString& row : shown.split('\n')) {
    EXPECT_LE(line.NativeWidget()->fontMetrics().horizontalAdvance(row), right->x());
  }
}

TEST_F(Controls, RadioButtonsFormOneGroupAndReportOnlyBecomingChecked) {
  RadioButton a(form, "A", {0, 0, 50, 17});
  RadioButton b(form, "B", {0, 20, 50, 17});
  std::string events;
  a.OnClick([&] { events += 'a'; });
  b.OnClick([&] { events += 'b'; });
  a.SetChecked(true);  // by the program
  Click(a);            // already checked: nothing
  Click(b);            // by the user
  QTest::mouseClick(a.NativeWidget(), Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_EQ(events, "aba");
  EXPECT_TRUE(a.Checked());
  EXPECT_FALSE(b.Checked());
}

TEST_F(Controls, CheckBoxReportsEveryChangeAndNoSetToTheSameState) {
  CheckBox box(form, "Box", {0, 0, 60, 17});
  int changes = 0;
  box.OnClick([&] { ++changes; });
  box.SetChecked(false);
  EXPECT_EQ(changes, 0);
  Click(box);
  box.SetChecked(false);
  box.SetChecked(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(Controls, EditKeepsFileNamesInTheFileSystemEncoding) {
  Edit edit(form, {0, 0, 100, 21});
  const std::string name = "/tmp/caf\xC3\xA9.txt";  // UTF-8, as the file system has it
  edit.SetText(name);
  EXPECT_EQ(static_cast<QLineEdit*>(edit.NativeWidget())->text(), QString::fromUtf8("/tmp/café.txt"));
  EXPECT_EQ(edit.Text(), name);
}

}  // namespace
}  // namespace lumifold
