// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "generate/source_reader.h"
#include "generate/transliteration.h"

namespace lumifold {

// What a build learns of its whole text before it translates any of it: how the text is
// encoded and which languages its scripts are written in.
struct TextSurvey {
  Encoding encoding = Encoding::Utf8;
  TextLanguage language;
};

// How a build is asked to read its source.
struct ReadAs {
  std::optional<Encoding> encoding;  // unset: decided from the text (Utf8Count::Decided)
  bool strictUtf8 = false;           // a forced UTF-8 that refuses a stray byte
};

// Reads the source once, whole, and goes back to its start. A forced UTF-16 still follows a
// byte-order mark for its byte order. A strict UTF-8 source with a stray byte raises
// ECommandRefused naming `name` and the byte's place.
TextSurvey SurveyText(ByteSource& source, const ReadAs& as, const std::string& name);

}  // namespace lumifold
