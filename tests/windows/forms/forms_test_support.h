// Helpers of the forms tests, which run the forms in their own process:
// waiting on the message queue and window snapshots. Real input, waiting and
// finding windows are the shared helpers'.
#pragma once

#include <windows.h>

#include <functional>

#include "desktop_input.h"
#include "screenshot.h"
#include "wait.h"
#include "win32_forms_engine.h"
#include "window_lookup.h"

namespace forms_test {

// Runs the message queue until done() is true or timeoutSeconds pass; says
// whether done() came true.
bool PumpUntil(forms::FormsEngine& engine, const std::function<bool()>& done,
               double timeoutSeconds);
void PumpFor(forms::FormsEngine& engine, double seconds);

using win_test::Button;
using win_test::Click;
using win_test::DragMouse;
using win_test::IsMidGrey;
using win_test::MoveMouse;
using win_test::PressButton;
using win_test::PressKey;
using win_test::ReleaseButton;
using win_test::SaveBmp;
using win_test::ScreenPoint;
using win_test::Screenshot;
using win_test::ScreenshotPath;
using win_test::WaitUntil;

// The window's client area, read from the window's own DC.
Screenshot TakeSnapshot(HWND window);

// A visible top-level window of this process with the class and title, or
// nullptr.
inline HWND FindOwnWindow(const wchar_t* className, const wchar_t* title) {
  return win_test::FindTopLevelWindow(GetCurrentProcessId(), className, title, true);
}

}  // namespace forms_test
