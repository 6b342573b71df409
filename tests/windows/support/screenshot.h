// Pixels of windows for tests under Wine: capture, save as BMP, and where the
// files go.
#pragma once

#include <windows.h>

#include <cstddef>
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

}  // namespace win_test
