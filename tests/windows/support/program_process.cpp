#include "program_process.h"

#include <algorithm>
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

std::wstring FolderOfThisExe() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::wstring path = module;
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::vector<std::wstring> FileNamesIn(const std::wstring& folder, const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found = {};
  const HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

ProgramFolder::ProgramFolder(const wchar_t* exeName) {
  static LONG made = 0;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  folder_ = std::wstring(temp) + L"tarnwick-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(InterlockedIncrement(&made));
  // exeName may lie in a folder below this exe's, beside DLLs of its own (a
  // refusing wtsapi32.dll): the copy keeps its name and takes those DLLs, as
  // Wine's overrides for a program go by its name.
  const std::wstring name = exeName;
  const size_t slash = name.find_last_of(L"\\/");
  const std::wstring from =
      FolderOfThisExe() + (slash == std::wstring::npos ? L"" : L"\\" + name.substr(0, slash));
  const std::wstring baseName = slash == std::wstring::npos ? name : name.substr(slash + 1);
  exe_ = folder_ + L"\\" + baseName;
  bool madeOk = CreateDirectoryW(folder_.c_str(), nullptr) &&
                 CopyFileW((from + L"\\" + baseName).c_str(), exe_.c_str(), FALSE) &&
                 WriteWholeFile(Path(L"Tarnwick.ini"), "");
  // The clang build's programs take the C++ library from DLLs beside them.
  for (const std::wstring& dll : FileNamesIn(from, L"*.dll")) {
    madeOk = madeOk && CopyFileW((from + L"\\" + dll).c_str(), Path(dll).c_str(), FALSE);
  }
  if (!madeOk) throw std::runtime_error("cannot make the program's folder");
}

// Wine may hold the exe's file a moment after its process has ended.
ProgramFolder::~ProgramFolder() {
  WaitUntil(
      [&] {
        for (const std::wstring& name : FileNames()) {
          SetFileAttributesW(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileW(Path(name).c_str());
        }
        return RemoveDirectoryW(folder_.c_str()) != FALSE;
      },
      kEndTimeoutMs);
}

std::vector<std::wstring> ProgramFolder::FileNames() const { return FileNamesIn(folder_, L"*"); }

std::string ReadWholeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() ||
                  (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                   written == bytes.size());
  return CloseHandle(file) && ok;
}

ProgramProcess::ProgramProcess(const wchar_t* exeName)
    : ownFolder_(std::make_unique<ProgramFolder>(exeName)) {
  Start(ownFolder_->Exe());
}

ProgramProcess::ProgramProcess(const ProgramFolder& folder) { Start(folder.Exe()); }

void ProgramProcess::Start(const std::wstring& path) {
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
  Kill();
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

void ProgramProcess::Kill() {
  if (!Running()) return;
  TerminateProcess(process_.hProcess, 1);
  WaitForSingleObject(process_.hProcess, kEndTimeoutMs);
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
