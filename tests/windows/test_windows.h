// Small helpers of the adapter and chat client tests: a window of the test's
// own, a program started for a test, and finding a descendant window. The
// clock and polling are the shared ones of wait.h.
#pragma once

#include <windows.h>

#include <string>

#include "wait.h"

namespace testwin {

using wintest::NowSeconds;
using wintest::WaitUntil;

// A top-level window of the test's own with a multi-line edit child. Counts
// the WM_APP messages it receives.
class OwnWindow {
 public:
  explicit OwnWindow(const wchar_t* title = L"Tarnwick test window");
  ~OwnWindow();
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;

  HWND Frame() const { return frame_; }
  HWND Edit() const { return edit_; }
  static int AppMessagesReceived();
  static void ResetAppMessages();

 private:
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
};

// A program started for a test and ended by the destructor.
class StartedProgram {
 public:
  explicit StartedProgram(const std::wstring& commandLine);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  // The first visible top-level window of the program whose class is
  // className (any class if null), waiting for it to appear.
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;

 private:
  PROCESS_INFORMATION process_{};
};

// The first descendant of parent whose class name contains part, ignoring case.
HWND FindDescendantByClass(HWND parent, const std::wstring& part);

}  // namespace testwin
