// SPDX-License-Identifier: MIT
#include "platform/windows/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace lumifold {

QFont WindowFont() {
  // The windows were laid out for a narrow 8-point system font. Qt's default sans, and
  // even Liberation Sans with Fusion's wider check and radio indicators, clip captions
  // such as "Turbo Pascal" in its 89-pixel radio button; Liberation Sans Narrow
  // (fonts-liberation) fits every caption at its designed size.
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

QFont TextFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies(
      QStringList{QStringLiteral("Liberation Mono"), font.family(), QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

}  // namespace lumifold
