#include "program_process.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "test_job.h"
#include "window_lookup.h"

namespace win_test {
namespace {

constexpr DWORD kEndTimeoutMs = 5000;

double FileTimeSeconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e7;
}

}  // namespace

ProgramProcess::ProgramProcess(const wchar_t* exeName) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path = module;
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + exeName;
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process_)) {
    throw std::runtime_error("cannot start the program beside the test");
  }
  RunInTestJob(process_);
}

ProgramProcess::~ProgramProcess() {
  if (Running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kEndTimeoutMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND ProgramProcess::MainWindow() const {
  return FindTopLevelWindow(ProcessId(), kFormClassName, kMainWindowTitle, false);
}

HWND ProgramProcess::WaitForMainWindow(DWORD timeoutMs) const {
  return WaitForForm(ProgramForm::kMain, ProcessId(), timeoutMs);
}

bool ProgramProcess::Running() const {
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(process_.hProcess, exitCode) != FALSE;
}

double ProgramProcess::CpuSeconds() const {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user)) return -1;
  return FileTimeSeconds(kernel) + FileTimeSeconds(user);
}

StartedProgram::StartedProgram(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &process_)) {
    process_ = PROCESS_INFORMATION{};
    return;
  }
  RunInTestJob(process_);
  WaitForInputIdle(process_.hProcess, 10000);
}

StartedProgram::~StartedProgram() {
  if (!Started()) return;
  TerminateProcess(process_.hProcess, 0);
  WaitForSingleObject(process_.hProcess, 5000);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND StartedProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr);
             window != nullptr; window = FindWindowExW(nullptr, window, className, nullptr)) {
          DWORD processId = 0;
          GetWindowThreadProcessId(window, &processId);
          if (processId == ProcessId() && IsWindowVisible(window)) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

}  // namespace win_test
