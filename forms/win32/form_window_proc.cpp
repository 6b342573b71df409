// The form's window procedure and its mouse routing. Label clicks follow the
// pattern of a button: the press captures the mouse, the release over the
// same label clicks. Handlers may run nested message loops (a pause, a popup
// menu, a window drag), so no state is held across a handler call.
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
      OnButtonDown(WM_LBUTTONUP, atPx);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(WM_RBUTTONUP, atPx);
      return 0;
    case WM_MBUTTONDOWN:
      OnButtonDown(WM_MBUTTONUP, atPx);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      OnButtonUp(message, atPx);
      return 0;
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

void Win32Form::OnButtonDown(UINT upMessage, POINT atPx) {
  // While a click label holds the mouse, other buttons change nothing.
  if (press_.label >= 0) return;
  const int label = LabelAt(atPx);
  if (label < 0) {
    const std::function<void()> onMouseDown = onMouseDown_;
    if (onMouseDown) onMouseDown();
    return;
  }
  const std::function<void()> onMouseDown = labelHandlers_[label].onMouseDown;
  if (labelHandlers_[label].onClick) {
    // Recorded before the capture, which may already announce a change.
    press_ = {label, upMessage};
    SetCapture(hwnd_);
  }
  if (onMouseDown) onMouseDown();
}

void Win32Form::OnButtonUp(UINT message, POINT atPx) {
  if (press_.label < 0 || message != press_.upMessage) return;
  const Press press = press_;
  press_ = Press();
  ReleaseCapture();
  if (LabelAt(atPx) != press.label) return;  // released elsewhere: no click
  const std::function<void()> onClick = labelHandlers_[press.label].onClick;
  if (onClick) onClick();
}

// Capture taken away (a drag, a menu, another window): the press is over.
void Win32Form::OnCaptureChanged(HWND newCapture) {
  if (newCapture != hwnd_) press_ = Press();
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
