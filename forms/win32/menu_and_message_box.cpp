// The engine's system dialogs: the popup menu and the message box.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "form_ids.h"
#include "handler_copy.h"
#include "innermost_loop.h"
#include "win32_form.h"
#include "win32_forms_engine.h"

namespace forms {
namespace {

constexpr UINT kFirstMenuCommand = ids::kFirstMenuCommand;
constexpr UINT kMenuFlags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
constexpr wchar_t kSeparatorCaption[] = L"-";

// The menu is built afresh for each popup and destroyed on every way out.
class PopupMenuHandle {
 public:
  PopupMenuHandle() : menu_(CreatePopupMenu()) {}
  ~PopupMenuHandle() {
    if (menu_) DestroyMenu(menu_);
  }
  PopupMenuHandle(const PopupMenuHandle&) = delete;
  PopupMenuHandle& operator=(const PopupMenuHandle&) = delete;
  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
};

// The form the user is looking at: the active one, else the top visible one.
HWND ActiveFormWindow() {
  const HWND active = GetActiveWindow();
  if (Win32Form::IsFormWindow(active) && IsWindowVisible(active)) return active;
  const DWORD thread = GetCurrentThreadId();
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window) &&
        Win32Form::IsFormWindow(window)) {
      return window;
    }
  }
  return nullptr;
}

// The menu leaves its hidden owner the active window, which refuses Alt+F4;
// the form of ours that was active before takes the keys again.
void ActivateAgain(HWND before, HWND menuOwner) {
  if (!before || before == menuOwner || !IsWindow(before) || !IsWindowVisible(before)) return;
  SetForegroundWindow(before);
}

// Appends the entries to the menu, a submenu as a popup of its own (the menu
// destroys it with itself). Each entry that runs a command takes the next
// command id, in the order FindCommand walks them. Check marks are the
// menu's own, so the keyboard and screen readers meet them as in any
// Windows menu.
void AppendEntries(HMENU menu, const std::vector<MenuEntry>& entries, UINT* nextCommand) {
  for (const MenuEntry& entry : entries) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    if (entry.caption == kSeparatorCaption) {
      item.fMask = MIIM_FTYPE;
      item.fType = MFT_SEPARATOR;
    } else {
      item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID;
      item.fType = entry.radio ? MFT_RADIOCHECK : 0;
      item.fState = entry.checked ? MFS_CHECKED : 0;
      item.dwTypeData = const_cast<wchar_t*>(entry.caption.c_str());
      if (entry.submenu.empty()) {
        item.wID = (*nextCommand)++;
      } else if (HMENU submenu = CreatePopupMenu()) {
        AppendEntries(submenu, entry.submenu, nextCommand);
        item.fMask |= MIIM_SUBMENU;
        item.hSubMenu = submenu;
      }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  }
}

// The entry AppendEntries gave that command id, or nullptr.
const MenuEntry* FindCommand(const std::vector<MenuEntry>& entries, UINT command,
                             UINT* nextCommand) {
  for (const MenuEntry& entry : entries) {
    if (entry.caption == kSeparatorCaption) continue;
    if (!entry.submenu.empty()) {
      if (const MenuEntry* found = FindCommand(entry.submenu, command, nextCommand)) return found;
    } else if ((*nextCommand)++ == command) {
      return &entry;
    }
  }
  return nullptr;
}

// Returns the entry chosen, nullptr for none. The menu is gone on return.
// With a label's place on the screen, the menu opens from the keyboard.
const MenuEntry* TrackMenu(HWND owner, const std::vector<MenuEntry>& entries,
                           const std::optional<RECT>& keyboardAnchor) {
  PopupMenuHandle menu;
  if (!menu.Get()) return nullptr;
  UINT nextCommand = kFirstMenuCommand;
  AppendEntries(menu.Get(), entries, &nextCommand);
  POINT at = {};
  GetCursorPos(&at);
  // From the keyboard: below the label, not over it, with the first entry
  // chosen (the menu's loop takes the Down key posted before it).
  TPMPARAMS keyboard = {};
  const bool fromKeyboard = keyboardAnchor.has_value();
  if (fromKeyboard) {
    at = {keyboardAnchor->left, keyboardAnchor->bottom};
    keyboard.cbSize = sizeof(keyboard);
    keyboard.rcExclude = *keyboardAnchor;
  }
  // Without the foreground the menu would not close on a click elsewhere;
  // the WM_NULL afterwards lets it close on the first click (KB135788).
  SetForegroundWindow(owner);
  if (fromKeyboard) PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
  const InnermostLoop menuLoop(InnermostLoop::kSystems);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu.Get(), kMenuFlags | (fromKeyboard ? TPM_VERTICAL : 0), at.x, at.y,
                       owner, fromKeyboard ? &keyboard : nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  UINT command = kFirstMenuCommand;
  return chosen < kFirstMenuCommand ? nullptr : FindCommand(entries, chosen, &command);
}

}  // namespace

// The form that was active before the menu is active again before the chosen
// entry runs, so a dialog the entry opens ends up the active one.
void Win32FormsEngine::PopupMenu(FormWindow& owner, const std::vector<MenuEntry>& entries) {
  const HWND menuOwner = velmora32::ToHwnd(owner.Handle());
  const HWND before = GetActiveWindow();  // this thread's: one of our forms, or none
  const MenuEntry* chosen = TrackMenu(menuOwner, entries, menuAnchor_.Take());
  ActivateAgain(before, menuOwner);
  if (!chosen) return;
  if (!handlersStopped_) CallCopyOf(chosen->onClick);
}

// Owned by the active form, so that it shows above our top-most main window.
void Win32FormsEngine::ShowMessageBox(const std::wstring& text, const std::wstring& title) {
  const InnermostLoop boxLoop(InnermostLoop::kSystems);
  ::MessageBoxW(ActiveFormWindow(), text.c_str(), title.c_str(), MB_OK);
}

}  // namespace forms
