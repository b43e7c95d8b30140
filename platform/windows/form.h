// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace lumifold {

// Positions and sizes in pixels at 96 dpi; Qt scales them with the screen.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

enum class CursorShape { Arrow, Hourglass };

// The edges of its form that a control keeps its designed distance to when the form is
// enlarged; held to both edges of a direction, it takes the extra room.
struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

// A top-level window, created hidden, no smaller than designed. Its controls keep their
// places from the top left unless anchored otherwise (SetAnchors).
class Form {
 public:
  // The frame that the designed outer sizes include: a sizeable border of 4 pixels on
  // each side and a 19-pixel caption bar.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 27;

  // `outer` is the designed screen position and the outer size, frame included.
  Form(std::string_view caption, Bounds outer);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void Show();
  void Hide();
  // Raises the window above the others and makes it the active one.
  void BringToFront();
  bool Visible() const;

  void SetCursor(CursorShape shape);

  // Closing the window by its frame (close box, system menu) runs `handler` through the
  // dispatch point instead of hiding the window; the window closes only if it answers
  // true. Without a handler the frame close hides the window.
  void OnFrameClose(std::function<bool()> handler);

  void SetCaption(std::string_view caption);

  // Runs `step` through the dispatch point whenever the event loop has nothing else to do,
  // while the form is shown, until it returns false or throws; a new call replaces the
  // work, and an empty `step` ends it.
  void WhileIdle(std::function<bool()> step);
  QWidget* NativeWidget() const { return widget_.get(); }

  // Where the window is: the outer position and the inner size, whether shown or not,
  // and whether it fills the screen. A maximised window gives its size and place of
  // before, which it takes again when the user restores it.
  struct Placement {
    Bounds bounds;
    bool maximized = false;
  };
  Placement CurrentPlacement() const;
  // Puts the window there, no smaller than designed and wholly on the screen that holds
  // most of it (the primary screen when none does): a place remembered from another set
  // of screens never leaves the window out of reach.
  void Place(const Placement& placement);

  // Anchors `child`, a widget on this form placed where it was designed.
  void SetAnchors(QWidget* child, Anchors anchors);
  // Makes the form's first size larger, where `child`, anchored to take the extra room,
  // is smaller than its size hint; the form never gets smaller than that size.
  void GrowFor(QWidget* child);

 private:
  std::unique_ptr<QWidget> widget_;
};

}  // namespace lumifold
