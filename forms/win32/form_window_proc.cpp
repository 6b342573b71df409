// The form's window procedure and its mouse routing. Label clicks follow the
// pattern of a button: the left press captures the mouse, the release over
// the same label clicks. Any button, the side buttons too, may drag. Handlers
// may run nested message loops (a pause, a popup menu, a window drag), so no
// state is held across a handler call.
#include <windowsx.h>

#include "win32_form.h"

namespace forms {

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* form = static_cast<Win32Form*>(create->lpCreateParams);
    form->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT atPx = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint routine covers every pixel
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINTCLIENT:
      PaintFormContent(reinterpret_cast<HDC>(wParam), clientPx_, look_, labels_);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(PressedButton::kLeft, atPx);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnButtonDown(PressedButton::kOther, atPx);
      return 0;
    case WM_XBUTTONDOWN:
      OnButtonDown(PressedButton::kOther, atPx);
      return TRUE;
    case WM_LBUTTONUP:
      OnLeftButtonUp(atPx);
      return 0;
    case WM_XBUTTONUP:
      return TRUE;  // no browser Back or Forward command from our forms
    case WM_CAPTURECHANGED:
      OnCaptureChanged(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
      break;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;  // a form lives until the process ends
    case WM_QUERYENDSESSION:
      return TRUE;  // never hold the session up
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Win32Form::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  if (dc) PaintFormBuffered(dc, paint.rcPaint, clientPx_, look_, labels_);
  EndPaint(hwnd_, &paint);
}

// Later labels lie above earlier ones; a label without handlers lets the
// press through to whatever lies below it.
int Win32Form::LabelAt(POINT atPx) const {
  for (int i = static_cast<int>(labels_.size()) - 1; i >= 0; --i) {
    const LabelHandlers& handlers = labelHandlers_[i];
    if (!handlers.onClick && !handlers.onMouseDown) continue;
    if (PtInRect(&labels_[i].boxPx, atPx)) return i;
  }
  return -1;
}

void Win32Form::OnButtonDown(PressedButton button, POINT atPx) {
  // While a click label holds the mouse, other buttons change nothing.
  if (pressedLabel_ >= 0) return;
  const int label = LabelAt(atPx);
  if (label < 0) {
    const std::function<void()> onMouseDown = onMouseDown_;
    if (onMouseDown) onMouseDown();
    return;
  }
  const std::function<void()> onMouseDown = labelHandlers_[label].onMouseDown;
  // Other buttons on a click label do nothing: a click is the left button's.
  if (button == PressedButton::kLeft && labelHandlers_[label].onClick) {
    // Recorded before the capture, which may already announce a change.
    pressedLabel_ = label;
    SetCapture(hwnd_);
  }
  if (onMouseDown) onMouseDown();
}

void Win32Form::OnLeftButtonUp(POINT atPx) {
  if (pressedLabel_ < 0) return;
  const int pressed = pressedLabel_;
  pressedLabel_ = -1;
  ReleaseCapture();
  if (LabelAt(atPx) != pressed) return;  // released elsewhere: no click
  const std::function<void()> onClick = labelHandlers_[pressed].onClick;
  if (onClick) onClick();
}

// Capture taken away (a drag, a menu, another window): the press is over.
void Win32Form::OnCaptureChanged(HWND newCapture) {
  if (newCapture != hwnd_) pressedLabel_ = -1;
}

// Without a handler the request is refused.
void Win32Form::OnClose() {
  const std::function<void()> onClose = onClose_;
  if (onClose) onClose();
}

// Every form hears of the end; the engine's handler ends the process at the
// first.
void Win32Form::OnEndSession(bool ending) {
  const std::function<void()> onSessionEnd = onSessionEnd_;
  if (ending && onSessionEnd) onSessionEnd();
}

bool Win32Form::OnSetCursor(HWND under, UINT hitTest) {
  // Text boxes keep their own pointer.
  if (!upArrowPointer_ || under != hwnd_ || hitTest != HTCLIENT) return false;
  SetCursor(LoadCursorW(nullptr, IDC_UPARROW));
  return true;
}

// The text box is the only control that takes the focus.
void Win32Form::OnSetFocus() {
  if (!textBoxes_.empty()) SetFocus(textBoxes_.front());
}

}  // namespace forms
