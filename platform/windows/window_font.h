#pragma once

#include <QFont>

namespace lumifold {

// The font of every window: a sans of the metrics of the 8-point system font the
// windows were designed with, so that every caption fits its designed width.
QFont WindowFont();

}  // namespace lumifold
