// Pixels of windows for tests under Wine: capture, save as BMP, and where the
// files go.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win_test {

// An area as 0x00RRGGBB pixels, top row first.
struct Screenshot {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * widthPx + x]; }
};

// Copies size pixels of source starting at origin (in source's coordinates).
Screenshot Capture(HDC source, POINT origin, SIZE size);
// A window's client area as it is on screen, whoever owns the window.
Screenshot CaptureClient(HWND window);
// The window's client area once two captures in a row agree and ready()
// holds for the capture: a busy machine paints late, and two captures of a
// window not yet painted agree too. False if that did not come within the
// timeout; *shot is the last capture either way.
bool CaptureSettled(HWND window, Screenshot* shot, DWORD timeoutMs,
                    const std::function<bool(const Screenshot&)>& ready = nullptr);
// Writes a 24-bit BMP file; false on failure.
bool SaveBmp(const Screenshot& shot, const std::wstring& path);
// Reads a 24-bit BMP file as SaveBmp writes it; false on failure.
bool LoadBmp(const std::wstring& path, Screenshot* shot);
// %TARNWICK_SCREENSHOT_DIR%\fileName if set, else %TEMP%\fileName.
std::wstring ScreenshotPath(const std::wstring& fileName);

// The pixels inside area (clipped to the shot) for which matches says yes.
int CountPixels(const Screenshot& shot, RECT area, bool (*matches)(unsigned));
// Label text is drawn in the highlighted-text colour exactly; the pictures'
// light veins come near it but, being JPEGs, not onto it.
bool IsTextColour(unsigned rgb);
// The forms' pictures as drawn on screen: the grey of their frame lines and
// the dark ground under the labels.
bool IsMidGrey(unsigned rgb);
bool IsDark(unsigned rgb);

}  // namespace win_test
