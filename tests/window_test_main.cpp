// SPDX-License-Identifier: MIT
// The main of the window tests: Qt's offscreen platform, so that no display is needed,
// and the program's application object with its title, as the program's main gives it.
// The user's settings file is one in a folder of the tests' own, never the real user's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <string>

#include "app/application_title.h"
#include "platform/windows/application.h"

namespace {

// The offscreen platform cannot raise a window and says so each time.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietMessages);
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  const QTemporaryDir configFolder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder.path());
  ::testing::InitGoogleTest(&argc, argv);
  lumifold::Application app(argc, argv);
  app.SetTitle(std::string(lumifold::kApplicationTitle));
  return RUN_ALL_TESTS();
}
