// The form's window procedure and its mouse routing. Label clicks follow the
// pattern of a button: the left press captures the mouse, the release over
// the same label clicks. Any button, the side buttons too, may drag. Handlers
// may run nested message loops (a pause, a popup menu, a window drag), so no
// state is held across a handler call but the press under way; a drag with
// another button than the left is the own drag's (form_own_drag.h).
#include <windowsx.h>

#include <functional>

#include "handler_copy.h"
#include "innermost_loop.h"
#include "win32_form.h"

namespace forms {
namespace {

constexpr WPARAM kSysCommandMask = 0xFFF0;  // the low four bits are the system's own

// Windows 10 (1703) asks a per-monitor window for its size at a new DPI
// before WM_DPICHANGED; the headers for Windows 7 lack the name.
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

int ButtonKeyOfXButton(WPARAM wParam) {
  return GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
}

}  // namespace

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* form = static_cast<Win32Form*>(create->lpCreateParams);
    form->hwnd_ = window;
    form->ownDrag_.SetWindow(window);
    form->keyboard_.SetWindow(window);
    form->layout_.SetWindow(window);
    form->timers_.SetWindow(window);
    form->sessionLock_.SetWindow(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    form->accessibleObjects_.Disconnect();  // a screen reader may hold them on
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    form->ownDrag_.SetWindow(nullptr);
    form->keyboard_.SetWindow(nullptr);
    form->layout_.SetWindow(nullptr);
    form->timers_.SetWindow(nullptr);
    form->sessionLock_.SetWindow(nullptr);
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
      OnPrintClient(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(VK_LBUTTON, atPx);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(VK_RBUTTON, atPx);
      return 0;
    case WM_MBUTTONDOWN:
      OnButtonDown(VK_MBUTTON, atPx);
      return 0;
    case WM_XBUTTONDOWN:
      OnButtonDown(ButtonKeyOfXButton(wParam), atPx);
      return TRUE;
    case WM_LBUTTONUP:
      OnLeftButtonUp(atPx);
      return 0;
    case WM_RBUTTONUP:
      OnOtherButtonUp(VK_RBUTTON);
      return 0;
    case WM_MBUTTONUP:
      OnOtherButtonUp(VK_MBUTTON);
      return 0;
    case WM_XBUTTONUP:
      OnOtherButtonUp(ButtonKeyOfXButton(wParam));
      return TRUE;  // no browser Back or Forward command from our forms
    case WM_MOUSEMOVE:
      ownDrag_.OnPointerMove(wParam);
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_SYSCOMMAND:
      if (OnSysCommand(wParam)) return 0;
      break;
    case WM_TIMER:
      timers_.OnTimer(wParam);
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
      break;
    case WM_SETFOCUS:
      OnSetFocus();
      keyboard_.OnFocusChanged(true);
      return 0;
    case WM_KILLFOCUS:
      keyboard_.OnFocusChanged(false);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (keyboard_.OnKey(message, wParam, lParam)) return 0;
      break;
    case WM_UPDATEUISTATE:
      keyboard_.OnUpdateUiState(wParam);
      break;
    case WM_GETOBJECT:
      if (const LRESULT answer = accessibleObjects_.Answer(wParam, lParam)) return answer;
      break;
    // The system's move loop runs between these two: input is its own.
    case WM_ENTERSIZEMOVE:
      systemMoveLoop_.emplace(InnermostLoop::kSystems);
      break;
    case WM_EXITSIZEMOVE:
      systemMoveLoop_.reset();
      break;
    case WM_WINDOWPOSCHANGING:
      keyboard_.KeepHiddenInactive(*reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case WM_HOTKEY:
      keyboard_.OnHotkey();
      return 0;
    case kPressLabelMessage:
      PressLabel(static_cast<int>(wParam), lParam != FALSE);
      return 0;
    case kFocusLabelMessage:
      keyboard_.BringToFront(static_cast<int>(wParam));
      return 0;
    case kHotkeyHolderEndedMessage:
      keyboard_.ClaimHotkey();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;  // a form lives until the process ends
    case WM_QUERYENDSESSION:
      return TRUE;  // never hold the session up
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return 0;
    case WM_WTSSESSION_CHANGE:
      sessionLock_.OnSessionChange(wParam);
      return 0;
    case kTerminalServicesReadyMessage:
      sessionLock_.OnTerminalServicesReady();
      return 0;
    case WM_POWERBROADCAST:
      OnPowerBroadcast(wParam);
      return TRUE;
    case kGetDpiScaledSize:  // the size at the new DPI is ours, not the system's scaling
      *reinterpret_cast<SIZE*>(lParam) = layout_.WindowSizeAt(LOWORD(wParam));
      return TRUE;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DISPLAYCHANGE:  // a monitor gone or the resolution changed
    case WM_SETTINGCHANGE:  // SPI_SETWORKAREA: the taskbar moved or grew
      if (IsWindowVisible(hwnd_) &&
          (message == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA)) {
        BringBackIntoReach();
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Win32Form::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  const FormLook look = LookToPaint();
  if (dc) PaintFormBuffered(dc, paint.rcPaint, layout_.ClientPx(), look, PaintedLabels());
  EndPaint(hwnd_, &paint);
}

void Win32Form::OnPrintClient(HDC dc) {
  PaintFormContent(dc, layout_.ClientPx(), LookToPaint(), PaintedLabels());
}

FormLook Win32Form::LookToPaint() {
  FormLook look = layout_.Look();
  look.focusCuePx = keyboard_.CueToPaint();
  return look;
}

// Later labels lie above earlier ones; a label without handlers lets the
// press through to whatever lies below it.
int Win32Form::LabelAt(POINT atPx) const {
  for (int i = static_cast<int>(labels_.size()) - 1; i >= 0; --i) {
    const FormLabel& label = labels_[i];
    if (!label.onClick && !label.onMouseDown) continue;
    if (PtInRect(&labels_[i].text.boxPx, atPx)) return i;
  }
  return -1;
}

void Win32Form::OnButtonDown(int buttonKey, POINT atPx) {
  // While a click label holds the mouse or a drag runs, other presses change
  // nothing.
  if (pressedLabel_ >= 0 || ownDrag_.Running()) return;
  const int label = LabelAt(atPx);
  if (label < 0) {
    RunPressHandler(onMouseDown_, buttonKey);
    return;
  }
  // Other buttons on a click label do nothing: a click is the left button's.
  if (buttonKey == VK_LBUTTON && labels_[label].onClick) {
    // Recorded before the capture, which may already announce a change.
    pressedLabel_ = label;
    SetCapture(hwnd_);
  }
  RunPressHandler(labels_[label].onMouseDown, buttonKey);
}

// The button is known while its handler runs: a drag it starts follows that
// button.
void Win32Form::RunPressHandler(const std::function<void()>& onMouseDown, int buttonKey) {
  if (!onMouseDown) return;
  const int outerButtonKey = pressButtonKey_;  // a press handled inside another's handler
  pressButtonKey_ = buttonKey;
  CallCopyOf(onMouseDown);
  pressButtonKey_ = outerButtonKey;
}

// The system's move loop is the left button's: it ends only when that button
// comes up, and how it follows another button differs between Windows and
// Wine versions. A drag that a press of another button starts is ours.
bool Win32Form::OnSysCommand(WPARAM command) {
  if ((command & kSysCommandMask) != SC_MOVE) return false;
  if (pressButtonKey_ == 0 || pressButtonKey_ == VK_LBUTTON) return false;
  ownDrag_.RunPointerDrag(pressButtonKey_);
  return true;
}

void Win32Form::OnLeftButtonUp(POINT atPx) {
  if (pressedLabel_ < 0) return;
  const int pressed = pressedLabel_;
  pressedLabel_ = -1;
  ReleaseCapture();
  if (LabelAt(atPx) != pressed) return;  // released elsewhere: no click
  CallCopyOf(labels_[pressed].onClick);
}

// The drag's own button ends it, with the window where the pointer let go.
void Win32Form::OnOtherButtonUp(int buttonKey) { ownDrag_.OnButtonUp(buttonKey); }

// Capture taken away (a drag, a menu, another window): the press or our own
// drag is over.
void Win32Form::OnCaptureChanged(HWND newCapture) {
  if (newCapture == hwnd_) return;
  pressedLabel_ = -1;
  ownDrag_.EndPointerDrag(false);
}

// Without a handler the request is refused.
void Win32Form::OnClose() {
  CallCopyOf(onClose_);
}

// Every form hears of the end; the engine's handler ends the process at the
// first.
void Win32Form::OnEndSession(bool ending) {
  if (ending) CallCopyOf(onSessionEnd_);
}

// Every top-level window hears of the resume. Windows sends the automatic
// resume on every wake, and the suspend resume after it when the user woke
// the machine: either is a new start of the idle time.
void Win32Form::OnPowerBroadcast(WPARAM event) {
  if (event != PBT_APMRESUMEAUTOMATIC && event != PBT_APMRESUMESUSPEND) return;
  CallCopyOf(onResume_);
}

bool Win32Form::OnSetCursor(HWND under, UINT hitTest) {
  // Text boxes keep their own pointer.
  if (!upArrowPointer_ || under != hwnd_ || hitTest != HTCLIENT) return false;
  SetCursor(LoadCursorW(nullptr, IDC_UPARROW));
  return true;
}

// The text box is the only control that takes the focus.
void Win32Form::OnSetFocus() {
  if (!textBoxes_.empty()) SetFocus(textBoxes_.front().window);
}

}  // namespace forms
