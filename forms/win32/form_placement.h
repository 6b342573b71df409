// Where a form may stand on the desktop. A form has no taskbar button and no
// Alt+Tab entry: one the user can no longer see and grab (a monitor gone,
// the resolution lowered) is lost to them, so it is brought back; one they
// can still reach stays where they put it.
#pragma once

#include <windows.h>

#include <vector>

#include "settings_file.h"

namespace forms {

// How much of a form must show to be grabbed by the mouse: about a window
// caption's height, in twips (25 pixels at 100 %).
constexpr int kGrabHeightTwips = 375;

// True when, on one of the monitors (their whole rectangles, taskbars
// included), the part of the window there is at least a quarter of the
// window's width wide and grabHeightPx tall (the whole window, if it is
// shorter). A window over the taskbar, across two monitors or partly off an
// edge is within reach; one with less than that on every monitor is not.
bool WithinReach(const RECT& window, const std::vector<RECT>& monitors, LONG grabHeightPx);

// The top-left corner nearest to `wanted` where a window of that size lies
// fully on the work area; a window larger than the area keeps to its
// top-left corner.
POINT NearestPlaceWithin(POINT wanted, SIZE size, const RECT& workArea);

// Moves the window's top-left corner to `wanted`, then as little as needed to
// lie fully on that monitor's work area (NearestPlaceWithin).
void PlaceOnWorkArea(HWND window, POINT wanted, HMONITOR monitor);

// Every monitor's whole rectangle on the virtual screen.
std::vector<RECT> MonitorRects();

// Fills in the monitor's device name and top-left for a place on it.
void MonitorOfPlace(HMONITOR monitor, FormPlace& place);
// A place remembered on a monitor, moved as that monitor has moved since;
// as it was when that monitor is gone.
POINT PlaceOnMonitorsNow(const FormPlace& place);

}  // namespace forms
