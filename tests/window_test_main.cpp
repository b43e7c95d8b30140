// The main of the window tests: Qt's offscreen platform, so that no display is needed,
// and the program's application object with its title.
#include <gtest/gtest.h>

#include <QByteArray>

#include "application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  lumifold::Application app(argc, argv);
  app.SetTitle("Lumifold 1.00");
  return RUN_ALL_TESTS();
}
