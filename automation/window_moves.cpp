// KeepOnTop and DragForm: what our own windows ask of the window system to
// stay above the chat client and to move under the pointer.
#include "velmora32.h"

namespace velmora32 {
namespace {

constexpr unsigned kMoveByMouse = 0xF012;  // SC_MOVE | HTCAPTION

}  // namespace

void KeepOnTop(WindowSystem& windows, WindowHandle form) { windows.SetTopMost(form); }

// Our windows have no caption: pressing anywhere on them drags them, as if the
// press had been on a title bar. Returns when the button is released.
void DragForm(WindowSystem& windows, WindowHandle form) {
  windows.ReleaseMouseCapture();
  windows.SendSysCommand(form, kMoveByMouse);
}

}  // namespace velmora32
