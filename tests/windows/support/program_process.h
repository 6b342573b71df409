// Tarnwick.exe started by a test or benchmark, from the directory of the
// running executable; the destructor ends it if it still runs.
#pragma once

#include <windows.h>

#include "program_windows.h"
#include "wait.h"

namespace wintest {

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

}  // namespace wintest
