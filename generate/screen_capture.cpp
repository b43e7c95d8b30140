// Placeholder for the capture that runs the writers' own paging; replaced when it lands.
#include "generate/screen_capture.h"

#include <algorithm>

#include "generate/readme_writer.h"
#include "generate/translate_char.h"

namespace lumifold {

CapturedScreens CaptureScreens(const BuildRequest& request) {
  std::string text = request.editorText;
  if (request.source != SourceKind::EditorText) {
    TextFile in;
    const bool from_stdin = request.source == SourceKind::StandardInput;
    if (const int code = from_stdin ? in.OpenStandardInput() : in.OpenRead(request.inputName)) {
      throw EInOutError(code, request.inputName);
    }
    text.clear();
    for (std::string_view block = in.ReadBlock(); !block.empty(); block = in.ReadBlock()) text += block;
  }
  const std::array<unsigned char, 256>& translate = TranslationTable();
  CapturedScreens out;
  Screen screen{};
  int row = 0, column = 0;
  std::int32_t LineCount = 0, ColumnCount = 0;
  const auto next_row = [&] {
    column = 0;
    if (++row < kScreenRows) return;
    std::shift_left(screen.begin(), screen.end(), kScreenColumns);
    std::fill(screen.end() - kScreenColumns, screen.end(), ScreenCell{});
    row = kScreenRows - 1;
  };
  const auto line_end = [&] {
    next_row();
    ++out.summary.lines;
    if (++LineCount > PageLimit) {
      out.screens.push_back(screen);
      LineCount = ColumnCount = 0;
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') continue;
    if (c == '\n') {
      line_end();
      continue;
    }
    const bool lost = translate[c] == '?' && c != '?';
    out.summary.noDosLetter += lost;
    screen[static_cast<std::size_t>(row * kScreenColumns + column)] = {translate[c], lost};
    if (++column == kScreenColumns) next_row();
    if (++ColumnCount > ScreenWidth - 1) {
      ++LineCount;
      ColumnCount = 0;
    }
  }
  next_row();
  out.screens.push_back(screen);
  out.summary.screens = static_cast<std::int64_t>(out.screens.size());
  return out;
}

}  // namespace lumifold
