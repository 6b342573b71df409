// Whether the user can still see and grab a form where it stands, on a
// desktop of two monitors side by side (the second taller), and where a form
// out of reach comes back to.
#include <gtest/gtest.h>

#include <vector>

#include "form_placement.h"

namespace forms {
namespace {

const std::vector<RECT> kMonitors = {{0, 0, 1280, 800}, {1280, 0, 2560, 1024}};
constexpr SIZE kStrip = {227, 46};  // the main window at 100 %
constexpr LONG kGrabPx = 25;

RECT StripAt(LONG left, LONG top) { return {left, top, left + kStrip.cx, top + kStrip.cy}; }

TEST(FormPlacement, AFormIsWithinReachWhileEnoughOfItShowsOnOneMonitor) {
  struct Case {
    const char* name;
    RECT window;
    bool withinReach;
  };
  const Case kCases[] = {
      {"fully on the first monitor", StripAt(100, 100), true},
      {"over a taskbar at the bottom", StripAt(100, 800 - 40), true},
      {"across both monitors", StripAt(1280 - 80, 100), true},
      {"half off the left edge", StripAt(-kStrip.cx / 2, 100), true},
      // 57 pixels of 227 is a quarter; 56 is not.
      {"a quarter on, beyond the right edge", StripAt(2560 - 57, 100), true},
      {"a sliver on, beyond the right edge", StripAt(2560 - 56, 100), false},
      {"25 pixels below the top edge", StripAt(100, 25 - kStrip.cy), true},
      {"24 pixels below the top edge", StripAt(100, 24 - kStrip.cy), false},
      // Too little on the shorter monitor, enough on the taller one.
      {"over the corner where the monitors' heights differ", StripAt(1280 - 80, 800 - 10), true},
      // Inside the rectangle around both monitors, on neither.
      {"below the shorter monitor", StripAt(100, 900), false},
      {"beyond every monitor", StripAt(3000, 2000), false},
      // A form shorter than the grab height counts whole.
      {"a 21-pixel-high form fully on", {100, 100, 322, 121}, true},
      {"a 21-pixel-high form with 20 rows on", {100, -1, 322, 20}, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(WithinReach(c.window, kMonitors, kGrabPx), c.withinReach) << c.name;
  }
  EXPECT_FALSE(WithinReach(StripAt(100, 100), {}, kGrabPx)) << "no monitor at all";
}

TEST(FormPlacement, AFormOutOfReachComesFullyOntoTheWorkAreaMovedAsLittleAsNeeded) {
  const RECT work = {0, 0, 1280, 760};  // a taskbar below
  struct Case {
    const char* name;
    POINT wanted;
    SIZE size;
    POINT place;
  };
  const Case kCases[] = {
      {"already on it", {100, 200}, kStrip, {100, 200}},
      {"beyond the bottom right", {1500, 900}, kStrip, {1280 - 227, 760 - 46}},
      {"over the taskbar", {100, 740}, kStrip, {100, 760 - 46}},
      {"beyond the top left", {-500, -300}, kStrip, {0, 0}},
      {"larger than the work area", {300, 200}, {1400, 900}, {0, 0}},
  };
  for (const Case& c : kCases) {
    const POINT place = NearestPlaceWithin(c.wanted, c.size, work);
    EXPECT_EQ(place.x, c.place.x) << c.name;
    EXPECT_EQ(place.y, c.place.y) << c.name;
  }
}

}  // namespace
}  // namespace forms
