// Where the mouse pointer is on the screen, in pixels.
#pragma once

namespace forms {

struct PointerPlace {
  int x = 0;
  int y = 0;
};

constexpr bool operator==(const PointerPlace& a, const PointerPlace& b) { return a.x == b.x && a.y == b.y; }

}  // namespace forms
