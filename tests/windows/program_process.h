// Out-of-process helpers for tests and benchmarks of Tarnwick.exe: start the
// program, find its windows, drive it with real input and read its pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop_input.h"
#include "screenshot.h"

namespace programtest {

constexpr DWORD kWindowTimeoutMs = 15000;

// Polls every few milliseconds until ready() or the timeout; says which.
bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs);

// A top-level window of the process whose class and title match (null: any);
// hidden windows count only if visibleOnly is false. nullptr if none.
HWND FindTopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                        bool visibleOnly);
// All visible top-level windows of our forms' class in that process.
std::vector<HWND> VisibleForms(DWORD processId);
SIZE ClientSize(HWND window);
std::wstring WindowText(HWND window);
// Direct children of parent with that class, in child order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);

// Tarnwick.exe started from the directory of the running executable; the
// destructor ends it if it still runs.
class ProgramProcess {
 public:
  ProgramProcess();  // throws std::runtime_error if it cannot start
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  DWORD ProcessId() const { return process_.dwProcessId; }
  // The main window ("Form1"), shown or not; nullptr before it exists.
  HWND MainWindow() const;
  // Waits until the main window is visible; nullptr on timeout.
  HWND WaitForMainWindow(DWORD timeoutMs = kWindowTimeoutMs) const;
  bool Running() const;
  // True once the process has ended within the timeout, with its exit code.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode) const;
  // CPU time the program has used, user and kernel together.
  double CpuSeconds() const;

 private:
  PROCESS_INFORMATION process_{};
};

// --- Real input, as from the hardware ---------------------------------------

using wintest::Button;
using wintest::MoveMouse;
using wintest::PressButton;
using wintest::ReleaseButton;
using wintest::ScreenPoint;

void Click(POINT screenPx, Button button = Button::kLeft);
// Presses at from, moves to `to` in a few steps and releases there.
void DragMouse(POINT from, POINT to, Button button);
// Down and up, then a pause for the program to take it.
void PressKey(WORD virtualKey);
// Letters, digits and spaces, typed as key presses (shift for capitals).
void TypeText(const std::wstring& text);

// --- Pixels -----------------------------------------------------------------

using wintest::SaveBmp;
using wintest::Screenshot;
using wintest::ScreenshotPath;

// A window's client area as it is on screen, whoever owns the window.
Screenshot CaptureClient(HWND window);

}  // namespace programtest
