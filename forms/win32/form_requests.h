// The requests a form's keyboard and its accessible objects send its
// window: what they ask of the form reaches it as a message, as input does.
#pragma once

#include <windows.h>

namespace forms {

// Runs the label wParam's click, as a click runs it; with lParam TRUE a
// menu it opens comes out below the label. A screen reader's press is
// posted, so the caller has its answer first; a key's is sent.
constexpr UINT kPressLabelMessage = WM_APP + 0x21;
// Brings the form to the front with the keyboard's focus on the label
// wParam: a screen reader's "take focus".
constexpr UINT kFocusLabelMessage = WM_APP + 0x22;
// The copy of the program that held the hotkey has ended: the form's
// keyboard asks for it again.
constexpr UINT kHotkeyHolderEndedMessage = WM_APP + 0x23;
// Windows' terminal services are ready: the form asks again to hear of the
// session's lock.
constexpr UINT kTerminalServicesReadyMessage = WM_APP + 0x24;

}  // namespace forms
