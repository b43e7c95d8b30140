#include "generate/output_choice.h"

namespace lumifold {

const OutputChoiceInfo& InfoFor(OutputChoice choice) {
  static constexpr OutputChoiceInfo kInfo[] = {
      {"README.C", "C Files (*.C)|*.C|All Files (*.*)|*.*"},
      {"README.PAS", "Pascal Files (*.pas)|*.PAS|All Files (*.*)|*.*"},
      {"README.BAS", "QBasic Files (*.bas)|*.BAS|All Files (*.*)|*.*"},
      {"README.TXT", "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*"},
      {"README.COM", "DOS Programs (*.com)|*.COM|All Files (*.*)|*.*"},
  };
  return kInfo[static_cast<int>(choice)];
}

}  // namespace lumifold
