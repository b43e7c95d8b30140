#pragma once

#include <string_view>

namespace lumifold {

// The four outputs of a build, in the order of the editor's radio buttons.
enum class OutputChoice { TurboC, TurboPascal, QuickBasic, DosText };

struct OutputChoiceInfo {
  std::string_view defaultName;  // the output name its radio button proposes
  std::string_view filter;       // "desc|pattern|desc|pattern" for the save dialog
};

const OutputChoiceInfo& InfoFor(OutputChoice choice);

}  // namespace lumifold
