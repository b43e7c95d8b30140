// SPDX-License-Identifier: MIT
// The file dialogs as the program runs them, through the dialog host.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "platform/windows/dialogs.h"
#include "tests/scripted_dialogs.h"

namespace lumifold {
namespace {

TEST(ChooseFile, AcceptGivesTheFullPathAndItsFolderBecomesCurrent) {
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const std::string chosen = QFile::encodeName(dir.path() + "/notes.txt").toStdString();
  dialogs.fileAnswers = {chosen, std::nullopt};
  const FileDialogSettings settings{FileDialogKind::Save, "Select File", "README.C", "C Files (*.C)|*.C", 1};
  const std::optional<ChosenFile> accepted = ChooseFile(settings);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->path, chosen);
  EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
  EXPECT_EQ(QDir(QFile::decodeName(accepted->folder.c_str())).canonicalPath(),
            QDir(dir.path()).canonicalPath());

  EXPECT_FALSE(ChooseFile(settings));
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs.fileDialogs[0],
            (FileDialogSettings{FileDialogKind::Save, "Select File", "README.C", "C Files (*.C)|*.C", 1}));
  QDir::setCurrent(before);
}

}  // namespace
}  // namespace lumifold
