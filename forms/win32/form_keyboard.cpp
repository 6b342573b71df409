// The forms from the keyboard. On a form without a text box (the strip) Tab,
// Shift+Tab and the arrow keys move a focus cue over the labels that take a
// click, Space and Enter press the one that has it, and F10, Shift+F10 and
// the Applications key press the label that opens the menu. The cue is
// drawn only once the keyboard has been used, so a mouse user's form looks
// as it always did. In a dialog the text box keeps the focus and Enter there
// presses the dialog's default label. The program's hotkey brings the form
// that shows back to the front.
#include "form_keyboard.h"

#include "accessible_form_view.h"
#include "form_marks.h"
#include "form_requests.h"

namespace forms {
namespace {

constexpr int kHotkeyId = 1;
// Below the forms' own timer ids.
constexpr UINT_PTR kHotkeyRetryTimerId = 1;
// A copy without the hotkey asks again this soon while a copy of ours it
// cannot wait for holds it, and once a minute while another program does.
constexpr UINT kHotkeyRetryMs = 2000;
// The form's window and its text boxes lead back to their keyboard.
constexpr wchar_t kKeyboardProperty[] = L"TarnwickKeyboard";
// On the form that holds the hotkey, for other copies of the program to see.
constexpr wchar_t kHotkeyHolderProperty[] = L"TarnwickHotkeyHolder";
constexpr wchar_t kTextBoxProcProperty[] = L"TarnwickTextBoxProc";
constexpr wchar_t kTextBoxKeyboardProperty[] = L"TarnwickTextBoxKeyboard";
constexpr LPARAM kRepeatFlag = 1 << 30;  // the key was already down

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

FormKeyboard* KeyboardOf(HWND window, const wchar_t* property) {
  return reinterpret_cast<FormKeyboard*>(GetPropW(window, property));
}

// The window that takes input in place of a disabled form: the popup it owns
// that is enabled (a message box, the about box), as a click on the disabled
// form would bring forward; nullptr while the form is enabled or has none.
HWND EnabledPopupOf(HWND form) {
  if (IsWindowEnabled(form)) return nullptr;
  HWND popup = GetWindow(form, GW_ENABLEDPOPUP);
  if (!popup) popup = GetLastActivePopup(form);
  const bool takesInput = popup && popup != form && IsWindowVisible(popup) && IsWindowEnabled(popup);
  return takesInput ? popup : nullptr;
}

}  // namespace

void FormKeyboard::SetWindow(HWND window) {
  if (window_) RemovePropW(window_, kKeyboardProperty);
  window_ = window;
  if (window_) SetPropW(window_, kKeyboardProperty, reinterpret_cast<HANDLE>(this));
}

void FormKeyboard::SetUp() {
  // Hidden until the keyboard is used, unless the user has asked Windows to
  // always show focus rectangles and access keys.
  BOOL alwaysShown = FALSE;
  focusCueShown_ = SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShown, 0) && alwaysShown;
  // In a dialog the text box is the one control that takes the focus.
  for (int i = 0; textBoxes_.empty() && i < static_cast<int>(labels_.size()); ++i) {
    if (labels_[i].onClick) {
      focusLabel_ = i;  // the first in the tab order until the keyboard moves it
      break;
    }
  }
  for (const FormTextBox& textBox : textBoxes_) {
    const HWND box = textBox.window;
    SetPropW(box, kTextBoxKeyboardProperty, reinterpret_cast<HANDLE>(this));
    SetPropW(box, kTextBoxProcProperty,
             reinterpret_cast<HANDLE>(SetWindowLongPtrW(
                 box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormKeyboard::TextBoxProc))));
  }
  if (hotkeyLabel_ >= 0) ClaimHotkey();
}

// A hotkey that another program holds is left to it. Held by another copy
// of this one, whose form is marked, the hotkey is taken over the moment
// that copy ends, with no wake-up until then; held by any other program,
// it is asked for once a minute, so an idle program sleeps.
void FormKeyboard::ClaimHotkey() {
  StopWaitingForHotkey();
  if (holdsHotkey_ || TakeHotkey()) return;
  const Holder holder = WaitForHolder();
  if (holder == Holder::kWaitedFor) return;
  // A copy of ours may have let go between the two looks.
  if (holder == Holder::kNone && TakeHotkey()) return;
  SetTimer(window_, kHotkeyRetryTimerId,
           holder == Holder::kOurs ? kHotkeyRetryMs : static_cast<UINT>(foreignHotkeyRetryMs_),
           &FormKeyboard::RetryHotkey);
}

// Marked first: a copy that finds the hotkey taken by ours finds the mark.
bool FormKeyboard::TakeHotkey() {
  SetPropW(window_, kHotkeyHolderProperty, reinterpret_cast<HANDLE>(this));
  holdsHotkey_ = RegisterHotKey(window_, kHotkeyId, kHotkeyModifiers, kHotkeyKey) != FALSE;
  if (!holdsHotkey_) RemovePropW(window_, kHotkeyHolderProperty);
  return holdsHotkey_;
}

// The marked form of another copy: once its process has ended, the form is
// asked to claim the hotkey again (kHotkeyHolderEndedMessage).
FormKeyboard::Holder FormKeyboard::WaitForHolder() {
  const DWORD self = GetCurrentProcessId();
  for (HWND form = FindWindowExW(nullptr, nullptr, marks::kFormClassName, nullptr); form;
       form = FindWindowExW(nullptr, form, marks::kFormClassName, nullptr)) {
    DWORD process = 0;
    if (!GetPropW(form, kHotkeyHolderProperty) || !GetWindowThreadProcessId(form, &process) ||
        process == self) {
      continue;
    }
    holderProcess_ = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (holderProcess_ &&
        RegisterWaitForSingleObject(&holderWait_, holderProcess_, &FormKeyboard::HolderEnded,
                                    window_, INFINITE, WT_EXECUTEONLYONCE)) {
      return Holder::kWaitedFor;
    }
    StopWaitingForHotkey();
    return Holder::kOurs;
  }
  return Holder::kNone;
}

// On a thread of the system's pool: the form's own thread does the rest.
void CALLBACK FormKeyboard::HolderEnded(void* window, BOOLEAN) {
  PostMessageW(static_cast<HWND>(window), kHotkeyHolderEndedMessage, 0, 0);
}

// Runs only in a copy without the hotkey: the holder's timer never starts.
void CALLBACK FormKeyboard::RetryHotkey(HWND window, UINT, UINT_PTR timerId, DWORD) {
  FormKeyboard* keyboard = KeyboardOf(window, kKeyboardProperty);
  if (keyboard) {
    keyboard->ClaimHotkey();
  } else {
    KillTimer(window, timerId);
  }
}

// The wait returns once no callback of it runs any more.
void FormKeyboard::StopWaitingForHotkey() {
  if (window_) KillTimer(window_, kHotkeyRetryTimerId);
  if (holderWait_) UnregisterWaitEx(holderWait_, INVALID_HANDLE_VALUE);
  holderWait_ = nullptr;
  if (holderProcess_) CloseHandle(holderProcess_);
  holderProcess_ = nullptr;
}

void FormKeyboard::ReleaseHotkey() {
  StopWaitingForHotkey();
  if (holdsHotkey_ && window_) {
    RemovePropW(window_, kHotkeyHolderProperty);
    UnregisterHotKey(window_, kHotkeyId);
  }
  holdsHotkey_ = false;
}

LRESULT CALLBACK FormKeyboard::TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto systemProc = reinterpret_cast<WNDPROC>(GetPropW(box, kTextBoxProcProperty));
  FormKeyboard* keyboard = KeyboardOf(box, kTextBoxKeyboardProperty);
  if (!systemProc) return DefWindowProcW(box, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      // Enter is the dialog's OK, as in a dialog with a default button.
      if (wParam == VK_RETURN && keyboard && keyboard->defaultLabel_ >= 0) {
        if (!(lParam & kRepeatFlag)) keyboard->Press(keyboard->defaultLabel_, false);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' && keyboard && keyboard->defaultLabel_ >= 0) return 0;  // no beep
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
      RemovePropW(box, kTextBoxProcProperty);
      RemovePropW(box, kTextBoxKeyboardProperty);
      break;
    default:
      break;
  }
  return CallWindowProcW(systemProc, box, message, wParam, lParam);
}

// The label's click runs in the form, exactly as a click runs it.
void FormKeyboard::Press(int label, bool anchorMenu) {
  if (window_) SendMessageW(window_, kPressLabelMessage, static_cast<WPARAM>(label), anchorMenu);
}

int FormKeyboard::MenuLabel() const {
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
    if (labels_[i].opensMenu && labels_[i].onClick) return i;
  }
  return -1;
}

// Keys on the form itself, which has the focus only when it has no text box.
bool FormKeyboard::OnKey(UINT message, WPARAM key, LPARAM flags) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const int menuLabel = MenuLabel();
  if (key == VK_F10 || key == VK_APPS) {
    if (menuLabel < 0) return false;
    // The key comes up after the menu has closed: that is no menu bar's F10.
    if (down && !(flags & kRepeatFlag)) Press(menuLabel, true);
    return true;
  }
  if (message != WM_KEYDOWN || focusLabel_ < 0) return false;
  switch (key) {
    case VK_TAB:
      MoveFocusLabel(ShiftDown() ? -1 : 1);
      return true;
    case VK_LEFT:
    case VK_UP:
      MoveFocusLabel(-1);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      MoveFocusLabel(1);
      return true;
    case VK_SPACE:
    case VK_RETURN:
      ShowFocusCue();
      if (!(flags & kRepeatFlag)) Press(focusLabel_, true);
      return true;
    default:
      return false;
  }
}

// To the next label that takes a click, round the end.
void FormKeyboard::MoveFocusLabel(int step) {
  ShowFocusCue();
  const int count = static_cast<int>(labels_.size());
  int label = focusLabel_;
  for (int i = 0; i < count; ++i) {
    label = (label + step + count) % count;
    if (labels_[label].onClick) break;
  }
  SetFocusLabel(label);
}

void FormKeyboard::SetFocusLabel(int label) {
  if (label == focusLabel_) return;
  const int before = focusLabel_;
  focusLabel_ = label;
  UpdateFocusCue(before);
  if (GetFocus() == window_) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, ChildIdOfLabel(label));
  }
}

// Tells the window and its children that the keyboard is in use; the
// system answers with WM_UPDATEUISTATE.
void FormKeyboard::ShowFocusCue() {
  if (focusCueShown_) return;
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  focusCueShown_ = true;  // where the system keeps no such state
  UpdateFocusCue(-1);
}

void FormKeyboard::OnUpdateUiState(WPARAM wParam) {
  if (!(HIWORD(wParam) & UISF_HIDEFOCUS)) return;
  const bool shown = LOWORD(wParam) == UIS_CLEAR;
  if (LOWORD(wParam) != UIS_CLEAR && LOWORD(wParam) != UIS_SET) return;
  if (shown == focusCueShown_) return;
  focusCueShown_ = shown;
  UpdateFocusCue(-1);
}

// The cue lies on the focus label while the form has the focus and the
// keyboard has been used.
RECT FormKeyboard::FocusCuePx() const {
  const bool drawn = focusCueShown_ && focusLabel_ >= 0 && GetFocus() == window_;
  return drawn ? labels_[focusLabel_].text.boxPx : RECT{};
}

// The boxes move with the DPI: the painter asks afresh each time.
RECT FormKeyboard::CueToPaint() {
  drawnCuePx_ = FocusCuePx();
  return drawnCuePx_;
}

// Repaints where the cue was and where it is now.
void FormKeyboard::UpdateFocusCue(int oldLabel) {
  const RECT cue = FocusCuePx();
  const bool drawn = !IsRectEmpty(&cue);
  if (EqualRect(&cue, &drawnCuePx_)) return;
  if (!IsRectEmpty(&drawnCuePx_)) InvalidateRect(window_, &drawnCuePx_, FALSE);
  if (oldLabel >= 0) InvalidateRect(window_, &labels_[oldLabel].text.boxPx, FALSE);
  drawnCuePx_ = cue;
  if (drawn) InvalidateRect(window_, &cue, FALSE);
}

void FormKeyboard::OnFocusChanged(bool gained) {
  UpdateFocusCue(-1);
  if (gained && focusLabel_ >= 0) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, ChildIdOfLabel(focusLabel_));
  }
}

// The hotkey comes to the form that holds it; the form that shows answers:
// the strip, or the dialog in its place; while a message box it owns has it
// disabled, the box comes forward, as the one that takes input.
void FormKeyboard::OnHotkey() {
  FormKeyboard* shown = IsWindowVisible(window_) ? this : nullptr;
  const DWORD thread = GetCurrentThreadId();
  for (HWND window = GetTopWindow(nullptr); window && !shown;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window)) {
      shown = KeyboardOf(window, kKeyboardProperty);
    }
  }
  if (!shown) return;
  if (const HWND popup = EnabledPopupOf(shown->window_)) {
    SetForegroundWindow(popup);
    return;
  }
  shown->BringToFront(shown->hotkeyLabel_);
}

// The label is the focus one before the window takes the focus, so a screen
// reader hears of that label only.
void FormKeyboard::BringToFront(int cueLabel) {
  const bool cue = cueLabel >= 0 && static_cast<size_t>(cueLabel) < labels_.size();
  if (cue) {
    ShowFocusCue();
    SetFocusLabel(cueLabel);
  }
  SetForegroundWindow(window_);
  if (cue && GetFocus() != window_) SetFocus(window_);
}

// The focus of the keyboard, not only of this thread: a strip in the
// background has no focused label.
bool FormKeyboard::HasKeyboardFocus() const {
  return window_ && GetFocus() == window_ && GetForegroundWindow() == window_;
}

// A hidden form never takes the activation: KeepOnTop at a dialog's load
// would otherwise give it the keyboard focus, and the strip's keys would go
// to the hidden text box.
void FormKeyboard::KeepHiddenInactive(WINDOWPOS& change) const {
  if (!IsWindowVisible(window_) && !(change.flags & SWP_SHOWWINDOW)) change.flags |= SWP_NOACTIVATE;
}

}  // namespace forms
