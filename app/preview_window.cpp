// SPDX-License-Identifier: MIT
#include "app/preview_window.h"

#include <algorithm>
#include <string>

#include "generate/unicode_text.h"

namespace lumifold {
namespace {

// The key as the PC BIOS hands it to README.COM.
BiosKey BiosKeyOf(ScreenKey key) {
  switch (key) {
    case ScreenKey::Space: return bios_key::kSpace;
    case ScreenKey::PageDown: return bios_key::kPageDown;
    case ScreenKey::Right: return bios_key::kRight;
    case ScreenKey::PageUp: return bios_key::kPageUp;
    case ScreenKey::Left: return bios_key::kLeft;
    case ScreenKey::Home: return bios_key::kHome;
    case ScreenKey::End: return bios_key::kEnd;
    case ScreenKey::Escape: return bios_key::kEscape;
    case ScreenKey::Up: return bios_key::kUp;
    case ScreenKey::Down: return bios_key::kDown;
    case ScreenKey::Backspace: return bios_key::kBackspace;
    case ScreenKey::Enter: return bios_key::kEnter;
  }
  return 0;
}

}  // namespace

PreviewWindow::PreviewWindow()
    : Form("Preview", {160, 100, DosScreen::kWidth + kFrameWidth, DosScreen::kHeight + kFrameHeight}),
      screen(*this, 0, 0) {
  screen.OnKey([this](ScreenKey key) { KeyPressed(key); });
  screen.OnCharacter([this](char32_t typed) { CharacterTyped(typed); });
}

void PreviewWindow::Present() {
  Show();
  BringToFront();
  screen.SetFocus();
}

void PreviewWindow::ShowScreens(std::vector<Screen> screens) {
  WhileIdle(nullptr);
  viewer_.reset();
  screen.SetCursor(-1, 0);
  screens_ = std::move(screens);
  if (screens_.empty()) screens_.emplace_back();
  current_ = -1;
  GoTo(0);
  Present();
}

void PreviewWindow::ShowViewer(DosViewer viewer) {
  viewer_.emplace(std::move(viewer));
  screens_.clear();
  SetCaption("Preview - Dos Program");
  ShowViewerScreen();
  Present();
  WhileIdle([this] {
    if (!viewer_) return false;
    if (viewer_->ReadMore() || viewer_->CountMore()) return true;
    ShowViewerScreen();  // the help line gives the text's lines
    return false;
  });
}

void PreviewWindow::ShowViewerScreen() {
  screen.SetCells(viewer_->Cells());  // the viewer draws the Find prompt's cursor itself
}

void PreviewWindow::Press(BiosKey key) {
  viewer_->Press(key);
  if (viewer_->Ended()) {
    Hide();
  } else {
    ShowViewerScreen();
  }
}

void PreviewWindow::GoTo(std::ptrdiff_t index) {
  index = std::clamp<std::ptrdiff_t>(index, 0, Count() - 1);
  if (index == current_) return;
  current_ = index;
  screen.SetCells(screens_[static_cast<std::size_t>(current_)]);
  SetCaption("Preview - screen " + std::to_string(current_ + 1) + " of " + std::to_string(Count()));
}

void PreviewWindow::CharacterTyped(char32_t typed) {
  if (!viewer_) return;
  // What DOS would have typed: the code-page-437 letter, or nothing.
  const DosText dos = TranslateUnicode(typed);
  if (typed < 0x80) {
    Press(bios_key::Typed(static_cast<unsigned char>(typed)));
  } else if (dos.length == 1 && !dos.noDosLetter) {
    Press(bios_key::Typed(static_cast<unsigned char>(dos.bytes[0])));
  }
}

void PreviewWindow::KeyPressed(ScreenKey key) {
  if (viewer_) {
    Press(BiosKeyOf(key));
    return;
  }
  switch (key) {
    case ScreenKey::Space:
    case ScreenKey::PageDown:
    case ScreenKey::Right: GoTo(current_ + 1); break;
    case ScreenKey::PageUp:
    case ScreenKey::Left: GoTo(current_ - 1); break;
    case ScreenKey::Home: GoTo(0); break;
    case ScreenKey::End: GoTo(Count() - 1); break;
    case ScreenKey::Escape: Hide(); break;
    default: break;
  }
}

}  // namespace lumifold
