// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace lumifold {

// The font of every window: an 8-point sans narrow enough that every caption fits the
// width it was designed for.
QFont WindowFont();

// The font of the text area: fixed pitch, at the system's fixed-font size. Asked for by
// name, Liberation Mono (fonts-liberation) and then the system's monospace family, as Qt's
// own fixed-pitch flag calls some monospaced fonts proportional.
QFont TextFont();

}  // namespace lumifold
