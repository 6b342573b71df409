// The forms from the keyboard. On a form without a text box (the strip) Tab,
// Shift+Tab and the arrow keys move a focus cue over the labels that take a
// click, Space and Enter press the one that has it, and F10, Shift+F10 and
// the Applications key press the label that opens the menu. The cue is
// drawn only once the keyboard has been used, so a mouse user's form looks
// as it always did. In a dialog the text box keeps the focus and Enter there
// presses the dialog's default label. The program's hotkey brings the form
// that shows back to the front.
#include "form_keyboard.h"

#include "form_accessible.h"
#include "win32_form.h"

namespace forms {
namespace {

constexpr int kHotkeyId = 1;
// Below the forms' own timer ids.
constexpr UINT_PTR kHotkeyRetryTimerId = 1;
constexpr UINT kHotkeyRetryMs = 2000;
constexpr wchar_t kTextBoxProcProperty[] = L"TarnwickTextBoxProc";
constexpr wchar_t kTextBoxFormProperty[] = L"TarnwickTextBoxForm";
constexpr LPARAM kRepeatFlag = 1 << 30;  // the key was already down

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

Win32Form* Win32Form::FromWindow(HWND window) {
  if (!IsFormWindow(window)) return nullptr;
  return reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Form::SetUpKeyboard() {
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
  for (size_t i = 0; i < textBoxes_.size(); ++i) {
    const HWND box = textBoxes_[i];
    SetPropW(box, kTextBoxFormProperty, reinterpret_cast<HANDLE>(this));
    SetPropW(box, kTextBoxProcProperty,
             reinterpret_cast<HANDLE>(SetWindowLongPtrW(
                 box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Form::TextBoxProc))));
  }
  // A hotkey that another program holds (another copy of this one, say) is
  // left to it; a copy without it asks again now and then, and takes it over
  // once the holder has let go.
  if (hotkeyLabel_ >= 0 && !TakeHotkey()) {
    SetTimer(hwnd_, kHotkeyRetryTimerId, kHotkeyRetryMs, &Win32Form::RetryHotkey);
  }
}

bool Win32Form::TakeHotkey() {
  holdsHotkey_ = RegisterHotKey(hwnd_, kHotkeyId, kHotkeyModifiers, kHotkeyKey) != FALSE;
  return holdsHotkey_;
}

// Runs only in a copy without the hotkey: the holder's timer never starts.
void CALLBACK Win32Form::RetryHotkey(HWND window, UINT, UINT_PTR timerId, DWORD) {
  Win32Form* form = FromWindow(window);
  if (!form || form->TakeHotkey()) KillTimer(window, timerId);
}

LRESULT CALLBACK Win32Form::TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto systemProc = reinterpret_cast<WNDPROC>(GetPropW(box, kTextBoxProcProperty));
  auto* form = reinterpret_cast<Win32Form*>(GetPropW(box, kTextBoxFormProperty));
  if (!systemProc) return DefWindowProcW(box, message, wParam, lParam);
  switch (message) {
    case WM_GETOBJECT: {
      for (size_t i = 0; form && i < form->textBoxes_.size(); ++i) {
        if (form->textBoxes_[i] != box) continue;
        const LRESULT answer =
            form->accessibleObjects_.AnswerTextBox(static_cast<int>(i), wParam, lParam);
        if (answer != 0) return answer;
      }
      break;
    }
    case WM_KEYDOWN:
      // Enter is the dialog's OK, as in a dialog with a default button.
      if (wParam == VK_RETURN && form && form->defaultLabel_ >= 0) {
        if (!(lParam & kRepeatFlag)) form->PressLabel(form->defaultLabel_, false);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' && form && form->defaultLabel_ >= 0) return 0;  // no beep
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
      RemovePropW(box, kTextBoxProcProperty);
      RemovePropW(box, kTextBoxFormProperty);
      break;
    default:
      break;
  }
  return CallWindowProcW(systemProc, box, message, wParam, lParam);
}

int Win32Form::MenuLabel() const {
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
    if (labels_[i].opensMenu && labels_[i].onClick) return i;
  }
  return -1;
}

// Keys on the form itself, which has the focus only when it has no text box.
bool Win32Form::OnKey(UINT message, WPARAM key, LPARAM flags) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const int menuLabel = MenuLabel();
  if (key == VK_F10 || key == VK_APPS) {
    if (menuLabel < 0) return false;
    // The key comes up after the menu has closed: that is no menu bar's F10.
    if (down && !(flags & kRepeatFlag)) PressLabel(menuLabel, true);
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
      if (!(flags & kRepeatFlag)) PressLabel(focusLabel_, true);
      return true;
    default:
      return false;
  }
}

// To the next label that takes a click, round the end.
void Win32Form::MoveFocusLabel(int step) {
  ShowFocusCue();
  const int count = static_cast<int>(labels_.size());
  int label = focusLabel_;
  for (int i = 0; i < count; ++i) {
    label = (label + step + count) % count;
    if (labels_[label].onClick) break;
  }
  SetFocusLabel(label);
}

void Win32Form::SetFocusLabel(int label) {
  if (label == focusLabel_) return;
  const int before = focusLabel_;
  focusLabel_ = label;
  UpdateFocusCue(before);
  if (GetFocus() == hwnd_) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, ChildIdOfLabel(label));
}

// Tells the window and its children that the keyboard is in use; the
// system answers with WM_UPDATEUISTATE.
void Win32Form::ShowFocusCue() {
  if (focusCueShown_) return;
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  focusCueShown_ = true;  // where the system keeps no such state
  UpdateFocusCue(-1);
}

void Win32Form::OnUpdateUiState(WPARAM wParam) {
  if (!(HIWORD(wParam) & UISF_HIDEFOCUS)) return;
  const bool shown = LOWORD(wParam) == UIS_CLEAR;
  if (LOWORD(wParam) != UIS_CLEAR && LOWORD(wParam) != UIS_SET) return;
  if (shown == focusCueShown_) return;
  focusCueShown_ = shown;
  UpdateFocusCue(-1);
}

// The cue lies on the focus label while the form has the focus and the
// keyboard has been used; the painter draws it.
RECT Win32Form::FocusCuePx() const {
  const bool drawn = focusCueShown_ && focusLabel_ >= 0 && GetFocus() == hwnd_;
  return drawn ? labels_[focusLabel_].text.boxPx : RECT{};
}

// Repaints where the cue was and where it is now.
void Win32Form::UpdateFocusCue(int oldLabel) {
  const RECT cue = FocusCuePx();
  const bool drawn = !IsRectEmpty(&cue);
  if (EqualRect(&cue, &look_.focusCuePx)) return;
  if (!IsRectEmpty(&look_.focusCuePx)) InvalidateRect(hwnd_, &look_.focusCuePx, FALSE);
  if (oldLabel >= 0) InvalidateRect(hwnd_, &labels_[oldLabel].text.boxPx, FALSE);
  look_.focusCuePx = cue;
  if (drawn) InvalidateRect(hwnd_, &cue, FALSE);
}

void Win32Form::OnFocusChanged(bool gained) {
  UpdateFocusCue(-1);
  if (gained && focusLabel_ >= 0) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, ChildIdOfLabel(focusLabel_));
  }
}

// The label's click, exactly as a click runs it. From the keyboard or a
// screen reader a menu it opens comes out below it.
// A form disabled under a message box takes no press: neither keys nor a
// screen reader's press that was on its way when the box opened.
bool Win32Form::PressLabel(int label, bool anchorMenu) {
  if (!ValidLabel(label) || !IsWindowEnabled(hwnd_)) return false;
  const std::function<void()> onClick = labels_[label].onClick;  // a copy: it may nest
  if (!onClick) return false;
  if (anchorMenu && labels_[label].opensMenu) {
    RECT box = labels_[label].text.boxPx;
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&box), 2);
    menuAnchor_.Set(box);
  }
  onClick();
  menuAnchor_.Clear();
  return true;
}

// The hotkey comes to the form that holds it; the form that shows answers:
// the strip, or the dialog in its place.
void Win32Form::OnHotkey() {
  Win32Form* shown = IsWindowVisible(hwnd_) ? this : nullptr;
  const DWORD thread = GetCurrentThreadId();
  for (HWND window = GetTopWindow(nullptr); window && !shown;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window)) {
      shown = FromWindow(window);
    }
  }
  if (shown) shown->BringToFront(shown->hotkeyLabel_);
}

// The label is the focus one before the window takes the focus, so a screen
// reader hears of that label only.
void Win32Form::BringToFront(int cueLabel) {
  const bool cue = ValidLabel(cueLabel);
  if (cue) {
    ShowFocusCue();
    SetFocusLabel(cueLabel);
  }
  SetForegroundWindow(hwnd_);
  if (cue && GetFocus() != hwnd_) SetFocus(hwnd_);
}

// The focus of the keyboard, not only of this thread: a strip in the
// background has no focused label.
bool Win32Form::HasKeyboardFocus() const {
  return hwnd_ && GetFocus() == hwnd_ && GetForegroundWindow() == hwnd_;
}

// A hidden form never takes the activation: KeepOnTop at a dialog's load
// would otherwise give it the keyboard focus, and the strip's keys would go
// to the hidden text box.
void Win32Form::KeepHiddenInactive(WINDOWPOS& change) const {
  if (!IsWindowVisible(hwnd_) && !(change.flags & SWP_SHOWWINDOW)) change.flags |= SWP_NOACTIVATE;
}

void Win32Form::ReleaseHotkey() {
  if (holdsHotkey_ && hwnd_) UnregisterHotKey(hwnd_, kHotkeyId);
  holdsHotkey_ = false;
}

}  // namespace forms
