// Whether a form is within the user's reach, and the least move that puts
// it back on a monitor's work area (form_placement.h).
#include "form_placement.h"

#include <algorithm>

namespace forms {
namespace {

// Pulls the start back so that start plus size ends at areaEnd at most, then forward to areaStart
// at least, so the start edge wins when the window is larger than the area: wanted 1900, size 300
// in 0..1920 gives 1620; size 2000 gives -80, then 0.
LONG KeepWithin(LONG wanted, LONG size, LONG areaStart, LONG areaEnd) {
  if (wanted + size > areaEnd) wanted = areaEnd - size;
  return std::max(wanted, areaStart);
}

// Appends each enumerated monitor's rectangle to the vector passed as list; returning TRUE keeps
// the enumeration going.
BOOL CALLBACK AddMonitorRect(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
  return TRUE;
}

struct MonitorSearch {
  const std::wstring* name;
  POINT topLeft;
  bool found;
};

// A monitor whose information cannot be read, or whose device name differs, is skipped; the first
// match records its top-left and returns FALSE to stop the enumeration.
BOOL CALLBACK FindNamedMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM searchPointer) {
  auto* search = reinterpret_cast<MonitorSearch*>(searchPointer);
  MONITORINFOEXW info = {};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info) || *search->name != info.szDevice) return TRUE;
  search->topLeft = {info.rcMonitor.left, info.rcMonitor.top};
  search->found = true;
  return FALSE;
}

}  // namespace

// On a null monitor or failed lookup the place keeps its earlier monitor fields.
void MonitorOfPlace(HMONITOR monitor, FormPlace& place) {
  MONITORINFOEXW info = {};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return;
  place.monitor = info.szDevice;
  place.monitorLeft = info.rcMonitor.left;
  place.monitorTop = info.rcMonitor.top;
}

// The offset is the monitor's move since it was remembered: saved at x 2000 on a monitor then at
// left 1920 and now at left 0 gives x 80.
POINT PlaceOnMonitorsNow(const FormPlace& place) {
  POINT at = {place.left, place.top};
  if (place.monitor.empty()) return at;
  MonitorSearch search = {&place.monitor, {}, false};
  EnumDisplayMonitors(nullptr, nullptr, FindNamedMonitor, reinterpret_cast<LPARAM>(&search));
  if (search.found) {
    at.x += search.topLeft.x - place.monitorLeft;
    at.y += search.topLeft.y - place.monitorTop;
  }
  return at;
}

bool WithinReach(const RECT& window, const std::vector<RECT>& monitors, LONG grabHeightPx) {
  const LONG width = window.right - window.left;
  // A window shorter than the grab height need only show whole in height.
  const LONG tallEnough = std::min(window.bottom - window.top, grabHeightPx);
  for (const RECT& monitor : monitors) {
    RECT shown = {};
    if (!IntersectRect(&shown, &window, &monitor)) continue;
    // Four times the shown width against the full width tests for a quarter without integer
    // division.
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

void PlaceOnWorkArea(HWND window, POINT wanted, HMONITOR monitor) {
  RECT own = {};
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetWindowRect(window, &own) || !GetMonitorInfoW(monitor, &info)) return;
  const POINT place =
      NearestPlaceWithin(wanted, {own.right - own.left, own.bottom - own.top}, info.rcWork);
  // A window already at the place is not moved, so no needless SetWindowPos.
  if (place.x == own.left && place.y == own.top) return;
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<RECT> MonitorRects() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorRect, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace forms
