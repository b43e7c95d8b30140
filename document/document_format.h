// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/document_state.h"

namespace lumifold {

// The format a loaded file is kept in. Its encoding is the one a build decides for the same
// bytes (UTF-16 by its byte-order mark, else UTF-8 unless stray bytes are too many, else code
// page 1252; a text of ASCII alone, which both read alike, is code page 1252 as New gives),
// or `asked` when the user chose one; a UTF-16 asked follows a
// byte-order mark for its byte order. LF line ends: at least one line feed and no carriage
// return anywhere. Everything else has CR LF, as New gives. A Ctrl-Z as the last byte of a
// byte text is the file's end mark.
DocumentFormat DetectFormat(std::string_view bytes, std::optional<Encoding> asked = std::nullopt);

// What a load finds in the file's bytes, read in `encoding`.
FileFindings FindInFile(std::string_view bytes, Encoding encoding);

}  // namespace lumifold
