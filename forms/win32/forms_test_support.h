// Helpers for the forms tests under Wine: waiting on the message queue, real
// mouse and keyboard input through SendInput, and window snapshots.
#pragma once

#include "windows_headers.h"

#include <functional>

#include "desktop_input.h"
#include "screenshot.h"
#include "win32_forms_engine.h"

namespace forms_test {

// Runs the message queue until done() is true or timeoutSeconds pass; says
// whether done() came true.
bool PumpUntil(forms::FormsEngine& engine, const std::function<bool()>& done,
               double timeoutSeconds);
void PumpFor(forms::FormsEngine& engine, double seconds);

using wintest::Button;
using wintest::MoveMouse;
using wintest::PressButton;
using wintest::PressKey;
using wintest::ReleaseButton;
using wintest::SaveBmp;
using wintest::ScreenPoint;
using wintest::Screenshot;
using wintest::ScreenshotPath;

// The window's client area, read from the window's own DC.
Screenshot TakeSnapshot(HWND window);

// A visible top-level window of this process with the class and title, or
// nullptr.
HWND FindOwnWindow(const wchar_t* className, const wchar_t* title);

}  // namespace forms_test
