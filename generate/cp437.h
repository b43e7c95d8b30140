// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/files/code_pages.h"

namespace lumifold {

// The byte from 0x80 to 0xFF at which code page 437 has `code`, if it has it there.
std::optional<unsigned char> Cp437ByteOf(char32_t code);

}  // namespace lumifold
