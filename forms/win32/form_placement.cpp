// Whether a form is within the user's reach, and the least move that puts
// it back on a monitor's work area (form_placement.h).
#include "form_placement.h"

#include <algorithm>

namespace forms {
namespace {

LONG KeepWithin(LONG wanted, LONG size, LONG areaStart, LONG areaEnd) {
  if (wanted + size > areaEnd) wanted = areaEnd - size;
  return std::max(wanted, areaStart);
}

BOOL CALLBACK AddMonitorRect(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
  return TRUE;
}

}  // namespace

bool WithinReach(const RECT& window, const std::vector<RECT>& monitors, LONG grabHeightPx) {
  const LONG width = window.right - window.left;
  const LONG tallEnough = std::min(window.bottom - window.top, grabHeightPx);
  for (const RECT& monitor : monitors) {
    RECT shown = {};
    if (!IntersectRect(&shown, &window, &monitor)) continue;
    if (4 * (shown.right - shown.left) >= width && shown.bottom - shown.top >= tallEnough) {
      return true;
    }
  }
  return false;
}

POINT NearestPlaceWithin(POINT wanted, SIZE size, const RECT& workArea) {
  return {KeepWithin(wanted.x, size.cx, workArea.left, workArea.right),
          KeepWithin(wanted.y, size.cy, workArea.top, workArea.bottom)};
}

std::vector<RECT> MonitorRects() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorRect, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace forms
