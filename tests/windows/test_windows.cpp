#include "test_windows.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "client_process.h"

namespace testwin {
namespace {

constexpr wchar_t kOwnWindowClass[] = L"TarnwickTestWindow";
constexpr int kWindowSize = 300;
constexpr UINT_PTR kEditId = 1;
int gAppMessages = 0;

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    ++gAppMessages;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOwnWindowClass() {
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kOwnWindowClass;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
}

std::wstring Lowered(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

}  // namespace

OwnWindow::OwnWindow(const wchar_t* title) {
  RegisterOwnWindowClass();
  frame_ = CreateWindowExW(0, kOwnWindowClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                           kWindowSize, kWindowSize, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
  edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0,
                          kWindowSize, kWindowSize / 2, frame_,
                          reinterpret_cast<HMENU>(kEditId), GetModuleHandleW(nullptr), nullptr);
}

OwnWindow::~OwnWindow() {
  if (frame_ != nullptr) DestroyWindow(frame_);
}

int OwnWindow::AppMessagesReceived() { return gAppMessages; }
void OwnWindow::ResetAppMessages() { gAppMessages = 0; }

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
  simclient::RunInTestJob(process_);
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

namespace {

struct DescendantSearch {
  std::wstring part;
  HWND found;
};

// A named CALLBACK, not a lambda: on 32-bit Windows it must be __stdcall.
BOOL CALLBACK MatchDescendant(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<DescendantSearch*>(context);
  if (Lowered(ClassOf(window)).find(search->part) == std::wstring::npos) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND FindDescendantByClass(HWND parent, const std::wstring& part) {
  DescendantSearch search{Lowered(part), nullptr};
  EnumChildWindows(parent, &MatchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace testwin
