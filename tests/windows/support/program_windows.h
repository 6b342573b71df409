// Tarnwick's windows seen from outside its process: its forms by kind,
// clicks on their places, and its file menu.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "desktop_input.h"
#include "form_marks.h"
#include "program_places.h"
#include "wait.h"

namespace win_test {

using forms::marks::kFormClassName;
using forms::marks::kMainWindowTitle;

// Visible top-level windows of our forms' class in the process (0: any).
std::vector<HWND> VisibleForms(DWORD processId = 0);
// The visible form of that kind, or nullptr. The main window goes by its
// title, the untitled dialogs by their client size.
HWND FindForm(ProgramForm form, DWORD processId = 0);
// Waits until that form is visible; nullptr on timeout.
HWND WaitForForm(ProgramForm form, DWORD processId = 0, DWORD timeoutMs = kWindowTimeoutMs);

// Clicks the centre of the place on that form window.
void ClickPlace(HWND form, const Place& place, Button button = Button::kLeft);

// The file menu's entries in order, separators left out.
enum class FileMenuEntry { kAbout, kAdvertise, kWebsite, kSetHandle, kSetReason, kAutoAway, kExit };
// By the entry's caption without "&": "about", "advertise", "website",
// "set handle", "set reason", "auto away", "exit". False if there is none.
bool FileMenuEntryNamed(const std::string& name, FileMenuEntry* entry);

// The program's open popup menu (any process's when processId is 0), or nullptr.
HWND OpenMenu(DWORD processId = 0);
// Clicks FILE on the main window and waits for the menu to finish opening
// (it takes keys and clicks then); nullptr if it did not open.
HWND OpenFileMenu(HWND mainWindow, DWORD processId = 0);
// The top pixel row of an open menu's highlighted entry, or -1 when none is.
int MenuHighlightRow(HWND menu);
// Presses Down on an open menu as often as asked, each press seen to move the
// highlight (a key that moved nothing is pressed again); false when the menu
// shut or did not move.
bool PressDownInMenu(HWND menu, int downs);
// Opens the file menu and chooses the entry with the keyboard; true once the
// menu has closed. A lost key or a menu shut early is tried again.
bool ChooseFromFileMenu(HWND mainWindow, FileMenuEntry entry, DWORD processId = 0);
// Opens the file menu, its "auto away" submenu with U, and chooses there the
// entry of that access key; true once the menus have closed. Tried again
// like ChooseFromFileMenu.
bool ChooseFromAutoAwayMenu(HWND mainWindow, WORD entryKey, DWORD processId = 0);

}  // namespace win_test
