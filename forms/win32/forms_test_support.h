// Helpers for the forms tests under Wine: waiting on the message queue, real
// mouse and keyboard input through SendInput, and window snapshots.
#pragma once

#include "windows_headers.h"

#include <functional>
#include <string>
#include <vector>

#include "win32_forms_engine.h"

namespace forms_test {

// Runs the message queue until done() is true or timeoutSeconds pass; says
// whether done() came true.
bool PumpUntil(forms::FormsEngine& engine, const std::function<bool()>& done,
               double timeoutSeconds);
void PumpFor(forms::FormsEngine& engine, double seconds);

enum class Button { kLeft, kRight, kMiddle };

// Real input, as from the hardware. Callable from any thread.
void MoveMouse(POINT screenPx);
void PressButton(Button button);
void ReleaseButton(Button button);
void PressKey(WORD virtualKey);  // down and up

// Screen coordinates of a client point of the window.
POINT ScreenPoint(HWND window, int clientX, int clientY);

// The window's client area as it is on screen, as 0x00RRGGBB pixels.
struct Snapshot {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * widthPx + x]; }
};
Snapshot TakeSnapshot(HWND window);
// Writes a 24-bit BMP file; false on failure.
bool SaveBmp(const Snapshot& snapshot, const std::wstring& path);
// Where snapshots go: %TARNWICK_SCREENSHOT_DIR% if set, else %TEMP%.
std::wstring SnapshotPath(const std::wstring& fileName);

// A visible top-level window of this process with the class and title, or
// nullptr.
HWND FindOwnWindow(const wchar_t* className, const wchar_t* title);

}  // namespace forms_test
