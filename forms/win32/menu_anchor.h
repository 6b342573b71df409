// Where the next popup menu opens. A click opens it at the mouse pointer; a
// label pressed from the keyboard or by a screen reader opens it just below
// the label with its first entry chosen, as Windows opens a menu from the
// keyboard. The engine keeps one for its forms: a form sets it while such a
// press runs the label's click, and the engine hands it to the menu.
#pragma once

#include <windows.h>

#include <optional>

namespace forms {

class MenuAnchor {
 public:
  void Set(const RECT& labelScreenPx) { labelScreenPx_ = labelScreenPx; }
  void Clear() { labelScreenPx_.reset(); }
  // The anchor, once: a later menu opens at the pointer again.
  std::optional<RECT> Take() {
    const std::optional<RECT> anchor = labelScreenPx_;
    labelScreenPx_.reset();
    return anchor;
  }

 private:
  std::optional<RECT> labelScreenPx_;
};

}  // namespace forms
