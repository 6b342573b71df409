// The program's hotkey.
#pragma once

#include <windows.h>

namespace forms {

// The program's hotkey, which brings the strip (or the dialog standing in
// its place) back to the front from anywhere: Ctrl+Alt+Shift+F9. Function
// keys give no character on any keyboard layout, and Windows itself binds
// none of these.
constexpr UINT kHotkeyModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT kHotkeyKey = VK_F9;

}  // namespace forms
