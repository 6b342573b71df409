// OwnDrag (form_own_drag.h): the drag under way, the pointer it follows and
// the Esc hook that puts the window back.
#include "form_own_drag.h"

#include <windowsx.h>

#include "innermost_loop.h"

namespace forms {
namespace {

// The flag a mouse message carries while that button is down.
WPARAM ButtonFlag(int buttonKey) {
  switch (buttonKey) {
    case VK_RBUTTON:
      return MK_RBUTTON;
    case VK_MBUTTON:
      return MK_MBUTTON;
    case VK_XBUTTON1:
      return MK_XBUTTON1;
    case VK_XBUTTON2:
      return MK_XBUTTON2;
    default:
      return MK_LBUTTON;
  }
}

// Where the pointer was when the message being handled was posted, on the
// screen: it does not depend on where the window has moved since.
POINT MessagePointPx() {
  const DWORD position = GetMessagePos();
  return {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
}

// The drag that runs innermost on this thread: Esc, wherever the thread
// takes it, ends that drag.
thread_local OwnDrag* tInnermostDrag = nullptr;

}  // namespace

// A handler that runs a loop of its own inside this one (a minute tick
// waiting for its line) may take the end of the drag in its loop: the drag
// ends there and then, and lets go of the mouse at once, not when the
// handler returns.
void OwnDrag::RunPointerDrag(int buttonKey) {
  RECT window = {};
  if (drag_ || !GetWindowRect(window_, &window)) return;
  PointerDrag drag;
  drag.buttonKey = buttonKey;
  drag.pointerStartPx = MessagePointPx();
  drag.windowStartPx = {window.left, window.top};
  drag_ = &drag;
  OwnDrag* const outerDrag = tInnermostDrag;
  tInnermostDrag = this;
  // Sees every key the thread takes from its queue, in nested loops too.
  const HHOOK escHook = SetWindowsHookExW(WH_KEYBOARD, DragKeyHook, nullptr, GetCurrentThreadId());
  SetCapture(window_);
  if (GetCapture() != window_) EndPointerDrag(false);
  const InnermostLoop ours(InnermostLoop::kOurs);
  MSG message;
  while (!drag.over && window_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
      break;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {  // without the hook
      EndPointerDrag(true);
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (escHook) UnhookWindowsHookEx(escHook);
  tInnermostDrag = outerDrag;
  if (drag_ == &drag) EndPointerDrag(false);
}

// The mouse is free for other windows before anything else runs.
void OwnDrag::EndPointerDrag(bool putBack) {
  PointerDrag* const drag = drag_;
  if (!drag) return;
  drag_ = nullptr;  // first: the release below reports a capture change
  drag->over = true;
  if (!window_) return;
  if (putBack) {
    SetWindowPos(window_, nullptr, drag->windowStartPx.x, drag->windowStartPx.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (GetCapture() == window_) ReleaseCapture();
}

// Esc pressed while our drag runs ends it and goes no further.
LRESULT CALLBACK OwnDrag::DragKeyHook(int code, WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM kKeyUpFlag = static_cast<LPARAM>(1) << 31;
  OwnDrag* const drag = tInnermostDrag;
  if (code == HC_ACTION && wParam == VK_ESCAPE && !(lParam & kKeyUpFlag) && drag &&
      drag->drag_) {
    drag->EndPointerDrag(true);
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void OwnDrag::FollowPointer() {
  const POINT pointer = MessagePointPx();
  const PointerDrag& drag = *drag_;
  SetWindowPos(window_, nullptr, drag.windowStartPx.x + pointer.x - drag.pointerStartPx.x,
               drag.windowStartPx.y + pointer.y - drag.pointerStartPx.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The drag's own button ends it, with the window where the pointer let go.
void OwnDrag::OnButtonUp(int buttonKey) {
  if (!drag_ || drag_->buttonKey != buttonKey) return;
  FollowPointer();
  EndPointerDrag(false);
}

// A move without the drag's button down means its release went elsewhere
// (it came up before the drag began): the drag is over where it stands.
void OwnDrag::OnPointerMove(WPARAM buttonFlags) {
  if (!drag_) return;
  if (!(buttonFlags & ButtonFlag(drag_->buttonKey))) {
    EndPointerDrag(false);
    return;
  }
  FollowPointer();
}

}  // namespace forms
