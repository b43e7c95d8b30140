// SPDX-License-Identifier: MIT
// The start-up floor: the least a Qt Widgets program does to show one window with a
// line of text, Qt's own "hello world". The start-up benchmark times Lumifold's welcome
// window against it; the text makes the floor load the fonts too, as every window that
// shows text must before it can be drawn.
#include <QApplication>
#include <QLabel>

#include "app/application_title.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QString::fromUtf8(lumifold::kApplicationTitle));
  window.setWindowTitle(QStringLiteral("Startup floor"));
  window.move(303, 216);
  window.show();
  return QApplication::exec();
}
