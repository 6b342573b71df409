// Programs started by a test or benchmark and ended by their destructors:
// Tarnwick.exe, and any other program given by its command line.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "program_windows.h"
#include "wait.h"

namespace win_test {

// A folder of a test's own under %TEMP%, holding a copy of Tarnwick.exe (or
// another build of it named exeName, from the directory of the running
// executable, with the DLLs beside it) and an empty Tarnwick.ini: the
// program started from there keeps its settings in that file, apart from
// every other test's. The destructor removes the folder and all in it.
class ProgramFolder {
 public:
  // Throws std::runtime_error if it cannot be made.
  explicit ProgramFolder(const wchar_t* exeName = L"Tarnwick.exe");
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::wstring& Folder() const { return folder_; }
  const std::wstring& Exe() const { return exe_; }
  // A file in the folder: Path(L"Tarnwick.ini").
  std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }
  // The names of the files in the folder, sorted.
  std::vector<std::wstring> FileNames() const;

 private:
  std::wstring folder_;
  std::wstring exe_;
};

// The whole file's bytes, or nothing when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// Tarnwick.exe (or another build of it named exeName) started in a
// ProgramFolder of its own, or from a folder the test gives, which then
// outlives it; the destructor ends it if it still runs.
class ProgramProcess {
 public:
  // Throws std::runtime_error if it cannot start.
  explicit ProgramProcess(const wchar_t* exeName = L"Tarnwick.exe");
  explicit ProgramProcess(const ProgramFolder& folder);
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
  // Ends it at once, as a crash or Task Manager would, and waits for its end.
  void Kill();

 private:
  void Start(const std::wstring& path);

  std::unique_ptr<ProgramFolder> ownFolder_;  // outlives the process: ended first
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
