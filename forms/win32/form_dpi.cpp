// The DPI of a monitor and of a window, from whichever of the system's
// calls this Windows has (form_dpi.h).
#include "form_dpi.h"

#include "scoped_gdi.h"

namespace forms {
namespace {

// MDT_EFFECTIVE_DPI of shellscalingapi.h, which targets Windows 8.1.
constexpr int kEffectiveDpi = 0;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <typename Function>
Function LookUp(const wchar_t* module, const char* name, bool load) {
  // From System32 only, never a DLL of that name beside the program. Windows 7
  // without its 2011 loader update refuses the flag; it has no shcore anyway.
  const HMODULE loaded = load ? LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)
                              : GetModuleHandleW(module);
  if (!loaded) return nullptr;
  // Through void (*)(), the function pointer type that stands for any: the
  // cast GetProcAddress needs, without GCC's -Wcast-function-type.
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(loaded, name)));
}

// Looked up once; shcore stays loaded for the process's life.
GetDpiForWindowFunction GetDpiForWindowCall() {
  static const auto call =
      LookUp<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow", false);
  return call;
}

GetDpiForMonitorFunction GetDpiForMonitorCall() {
  static const auto call =
      LookUp<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor", true);
  return call;
}

}  // namespace

int ScreenDpi() {
  ScreenDc screen;
  const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int DpiOfMonitor(HMONITOR monitor) {
  UINT dpiX = 0;
  UINT dpiY = 0;
  const GetDpiForMonitorFunction call = GetDpiForMonitorCall();
  if (monitor && call && SUCCEEDED(call(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0) {
    return static_cast<int>(dpiX);
  }
  return ScreenDpi();
}

int DpiOfWindow(HWND window) {
  const GetDpiForWindowFunction call = GetDpiForWindowCall();
  const UINT dpi = window && call ? call(window) : 0;
  if (dpi > 0) return static_cast<int>(dpi);
  return DpiOfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

}  // namespace forms
