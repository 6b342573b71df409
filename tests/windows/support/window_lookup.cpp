#include "window_lookup.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace win_test {
namespace {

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

constexpr DWORD kMessageTimeoutMs = 2000;

struct FindArgs {
  DWORD processId;
  const wchar_t* className;
  const wchar_t* title;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam) {
  auto* args = reinterpret_cast<FindArgs*>(lParam);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (args->processId != 0 && processId != args->processId) return TRUE;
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

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className, const wchar_t* title,
                                  bool visibleOnly) {
  FindArgs args{processId, className, title, visibleOnly, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

HWND FindTopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                        bool visibleOnly) {
  const std::vector<HWND> found = TopLevelWindows(processId, className, title, visibleOnly);
  return found.empty() ? nullptr : found.front();
}

SIZE ClientSize(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    return std::wstring();
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
  text.resize(copied < length ? copied : length);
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

bool InMoveOrSizeLoop(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & GUI_INMOVESIZE) != 0;
}

bool InMenuLoop(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0 && info.hwndCapture != nullptr;
}

bool HoldsTheMouse(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         info.hwndCapture == window;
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

bool AnswersWithin(HWND window, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

}  // namespace win_test
