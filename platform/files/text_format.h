// SPDX-License-Identifier: MIT
#pragma once

namespace lumifold {

// How a text's bytes stand for its characters: what Load... finds in a document and Save...
// writes back, what the text area shows, and how a build reads its source.
// Utf8: UTF-8, in which a byte that starts no valid sequence stands for its Windows-1252
// character, so that every byte of any file is read as something.
// Cp1252: every byte is its Windows-1252 character.
// Cp437: every byte is its DOS (code page 437) character.
// Utf16Le, Utf16Be: UTF-16 in either byte order.
enum class Encoding { Cp1252, Utf8, Cp437, Utf16Le, Utf16Be };

// How a document's lines end.
enum class LineEnds { CrLf, Lf };

}  // namespace lumifold
