// Finding windows and reading them from outside their process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win_test {

// Top-level windows of the process (any process when processId is 0) whose
// class and title match (null: any); hidden ones count only if visibleOnly is
// false. In Z order, topmost first.
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className, const wchar_t* title,
                                  bool visibleOnly);
// The first of those, or nullptr.
HWND FindTopLevelWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                        bool visibleOnly);
SIZE ClientSize(HWND window);
// WM_GETTEXT itself, so another process's edit box gives what it holds.
std::wstring WindowText(HWND window);
// Direct children of parent with that class, in child order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);
// Whether the window's thread is inside a move or size loop: a drag that has
// not yet seen its button come up.
bool InMoveOrSizeLoop(HWND window);
// Whether the window's thread runs a menu's loop, which has taken the mouse:
// the menu has finished opening and takes keys and clicks. Under Wine the
// menu window shows up to a tenth of a second before that.
bool InMenuLoop(HWND window);
// Whether the window holds the mouse (its thread's capture).
bool HoldsTheMouse(HWND window);

// The first descendant of parent whose class name contains part, ignoring case.
HWND FindDescendantByClass(HWND parent, const std::wstring& part);
// Whether the window's thread answers a message within timeoutMs: a window
// that does not is frozen.
bool AnswersWithin(HWND window, DWORD timeoutMs);

}  // namespace win_test
