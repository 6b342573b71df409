/*
 * Starts Tarnwick.exe from the test's own folder and finds its top-level windows by filtering
 * every window on the desktop by process, class and caption. It also polls for conditions, reads
 * window text across processes, sends real mouse and keyboard input with pauses between events,
 * and reads pixels off the screen. ProgramProcess owns the process and thread handles from
 * CreateProcessW, and its destructor ends the process if it is still running. WaitUntil is what
 * the waiting helpers use to wait on windows and processes.
 */
#include "program_process.h"

#include <stdexcept>

namespace programtest {
namespace {

// WaitUntil sleeps this long between checks.
constexpr DWORD kPollMs = 10;
constexpr wchar_t kFormClassName[] = L"TarnwickForm";
// Pause after each key press and after each drag step, so the program takes in each event before
// the next.
constexpr DWORD kInputGapMs = 60;

// Carries the filter and the results through EnumWindows' LPARAM; a null className or title
// matches any window.
struct FindArgs {
  DWORD processId;
  const wchar_t* className;
  const wchar_t* title;
  bool visibleOnly;
  std::vector<HWND> found;
};

// Always returns TRUE so that enumeration goes on over every window; matches are only collected.
BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam) {
  auto* args = reinterpret_cast<FindArgs*>(lParam);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != args->processId) return TRUE;
  if (args->visibleOnly && !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, ARRAYSIZE(className));
  if (args->className && lstrcmpW(className, args->className) != 0) return TRUE;
  wchar_t title[256] = {};
  GetWindowTextW(window, title, ARRAYSIZE(title));  // the caption, without a message
  if (args->title && lstrcmpW(title, args->title) != 0) return TRUE;
  args->found.push_back(window);
  return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className, const wchar_t* title,
                                  bool visibleOnly) {
  FindArgs args{processId, className, title, visibleOnly, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

// FILETIME counts 100-nanosecond units, so dividing by 1e7 gives seconds: 25,000,000 becomes 2.5.
double FileTimeSeconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e7;
}

}  // namespace

// ready is tested before the clock, so a zero timeout still checks once, and false comes only
// after more than timeoutMs has passed.
bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (ready()) return true;
    if (GetTickCount64() - start > timeoutMs) return false;
    Sleep(kPollMs);
  }
}

HWND FindTopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                        bool visibleOnly) {
  const std::vector<HWND> found = TopLevelWindows(processId, className, title, visibleOnly);
  // The first window enumerated that matches, or null if none does.
  return found.empty() ? nullptr : found.front();
}

std::vector<HWND> VisibleForms(DWORD processId) {
  return TopLevelWindows(processId, kFormClassName, nullptr, true);
}

SIZE ClientSize(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so its right and bottom edges are its width and height.
  return {client.right, client.bottom};
}

// WM_GETTEXT itself: GetWindowText of another process's edit box would
// return its caption, not what it holds.
std::wstring WindowText(HWND window) {
  // Text longer than 1023 characters is cut short; if the window does not answer within 2 seconds,
  // the zeroed buffer gives an empty string.
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  return text;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
       child = FindWindowExW(parent, child, className, nullptr)) {
    children.push_back(child);
  }
  return children;
}

ProgramProcess::ProgramProcess() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path = module;
  // The program is expected beside the test executable, and its path is quoted on the command line
  // in case it holds spaces.
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"Tarnwick.exe";
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  // CreateProcessW may write into the command line, so it gets the string's writable buffer.
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process_)) {
    throw std::runtime_error("cannot start Tarnwick.exe beside the test");
  }
}

ProgramProcess::~ProgramProcess() {
  if (Running()) {
    // Exit code 1 marks a forced end; the wait lets the process finish before its handles close.
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND ProgramProcess::MainWindow() const {
  // Matched whether visible or not; WaitForMainWindow adds the wait for it to show.
  return FindTopLevelWindow(ProcessId(), kFormClassName, L"Form1", false);
}

HWND ProgramProcess::WaitForMainWindow(DWORD timeoutMs) const {
  HWND main = nullptr;
  WaitUntil([&] { return (main = MainWindow()) && IsWindowVisible(main); }, timeoutMs);
  // Checked again because WaitUntil's result is not kept: a window found but never shown gives
  // null.
  return main && IsWindowVisible(main) ? main : nullptr;
}

bool ProgramProcess::Running() const {
  // A zero-timeout wait that is not signalled means the process has not ended.
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
  // exitCode is written only when the process ends within the timeout.
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(process_.hProcess, exitCode) != FALSE;
}

double ProgramProcess::CpuSeconds() const {
  FILETIME created, exited, kernel, user;
  // -1 when the times cannot be read; otherwise kernel plus user time.
  if (!GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user)) return -1;
  return FileTimeSeconds(kernel) + FileTimeSeconds(user);
}

// --- Real input -------------------------------------------------------------

void Click(POINT screenPx, Button button) {
  MoveMouse(screenPx);
  Sleep(100);
  PressButton(button);
  Sleep(50);
  ReleaseButton(button);
}

void DragMouse(POINT from, POINT to, Button button) {
  constexpr int kSteps = 4;
  MoveMouse(from);
  Sleep(150);
  PressButton(button);
  Sleep(200);
  for (int step = 1; step <= kSteps; ++step) {
    // Integer steps end exactly on the target: from (100,100) to (140,130) the pointer visits
    // (110,107), (120,115), (130,122) and (140,130).
    MoveMouse({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    Sleep(kInputGapMs);
  }
  Sleep(150);
  ReleaseButton(button);
}

void PressKey(WORD virtualKey) {
  wintest::PressKey(virtualKey);
  Sleep(kInputGapMs);
}

void TypeText(const std::wstring& text) {
  for (const wchar_t c : text) {
    const SHORT scan = VkKeyScanW(c);
    // VkKeyScanW puts the shift state in the high byte, with bit 0 meaning Shift, and the virtual
    // key in the low byte.
    const bool shift = (scan >> 8) & 1;
    if (shift) wintest::KeyDown(VK_SHIFT);
    PressKey(LOBYTE(scan));
    if (shift) wintest::KeyUp(VK_SHIFT);
  }
}

// --- Pixels -----------------------------------------------------------------

// Read from the screen: what the user sees, whoever owns the window.
Screenshot CaptureClient(HWND window) {
  HDC screenDc = GetDC(nullptr);
  // The screen DC is read, so anything drawn over the window shows in the capture.
  const Screenshot shot = wintest::Capture(screenDc, ScreenPoint(window, 0, 0), ClientSize(window));
  ReleaseDC(nullptr, screenDc);
  return shot;
}

}  // namespace programtest
