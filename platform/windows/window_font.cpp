#include "window_font.h"

namespace lumifold {

QFont WindowFont() {
  // Liberation Sans (fonts-liberation) has Arial's metrics; Qt's default sans is wider
  // and clips captions such as "Turbo Pascal" in its 89-pixel radio button.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

}  // namespace lumifold
