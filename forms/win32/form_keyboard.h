// Where the next popup menu opens. A click opens it at the mouse pointer; a
// label pressed from the keyboard or by a screen reader opens it just below
// the label with its first entry chosen, as Windows opens a menu from the
// keyboard.
#pragma once

#include <windows.h>

namespace forms {

// The program's hotkey, which brings the strip (or the dialog standing in
// its place) back to the front from anywhere: Ctrl+Alt+Shift+F9. Function
// keys give no character on any keyboard layout, and Windows itself binds
// none of these.
constexpr UINT kHotkeyModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT kHotkeyKey = VK_F9;

// Set while a keyboard press runs the label's click; the menu takes it.
void SetKeyboardMenuAnchor(const RECT& labelScreenPx);
void ClearKeyboardMenuAnchor();
// The anchor, once: a later menu opens at the pointer again.
bool TakeKeyboardMenuAnchor(RECT* labelScreenPx);

}  // namespace forms
