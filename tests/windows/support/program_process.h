// Programs started by a test or benchmark and ended by their destructors:
// Tarnwick.exe, and any other program given by its command line.
#pragma once

#include <windows.h>

#include <string>

#include "program_windows.h"
#include "wait.h"

namespace win_test {

// Tarnwick.exe (or another build of it named exeName), from the directory of
// the running executable; the destructor ends it if it still runs.
class ProgramProcess {
 public:
  // Throws std::runtime_error if it cannot start.
  explicit ProgramProcess(const wchar_t* exeName = L"Tarnwick.exe");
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

}  // namespace win_test
