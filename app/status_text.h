// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/document_state.h"
#include "generate/build_program.h"

namespace lumifold {

// The editor's status line after each command. Paths are made absolute, so that the user
// sees which folder a name without a folder went to.

// What the status line says once a code-page-1252 text has taken a character the code
// page lacks.
inline constexpr std::string_view kNowUtf8Text =
    "The text now holds characters Windows-1252 has no code for; it will be saved as UTF-8.";

// "Wrote /full/path/README.PAS: 3 screens, 58 lines." (with "and 3 units, README01.PAS–
// README03.PAS" after the name when units were written beside it), then the characters that
// show as ? when there are any, and the bytes after a Ctrl-Z that ended the text.
std::string BuiltText(const std::string& outputName, const BuildSummary& summary);
// "Saved /full/path/notes.txt (UTF-8, LF line ends)." for verb "Saved": the format written.
std::string DocumentText(std::string_view verb, const std::string& name, const DocumentFormat& format);
// "Loaded /full/path/notes.txt (UTF-8, CR LF and LF line ends).": the encoding decided and the
// line ends found in the file, then a warning when it holds NUL characters.
std::string LoadedText(const std::string& name, const DocumentFormat& format, const FileFindings& found);

// After Preview: the characters that show as ?, "The preview holds the first 10000 of
// 228000 screens." when it could not hold them all, and the bytes after a Ctrl-Z that
// ended the text; empty when none applies.
std::string PreviewText(const BuildSummary& summary, std::int64_t screensShown);

// After a drop of several files, of which the first was loaded: " The editor holds one
// text: 2 other files were not loaded."; empty for no others.
std::string OthersNotLoadedText(std::size_t others);

}  // namespace lumifold
