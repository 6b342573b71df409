// FormKeyboard: a form from the keyboard. It owns the keyboard's label and
// its focus cue, the keys on the form and in its text boxes, and the
// program's hotkey; it reads the form's labels and asks the form for a
// label's click through a message (form_requests.h).
#pragma once

#include <windows.h>

#include <vector>

#include "form_label.h"
#include "form_text_box.h"

namespace forms {

// The program's hotkey, which brings the strip (or the dialog standing in
// its place) back to the front from anywhere: Ctrl+Alt+Shift+F9. Function
// keys give no character on any keyboard layout, and Windows itself binds
// none of these.
constexpr UINT kHotkeyModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr UINT kHotkeyKey = VK_F9;

class FormKeyboard {
 public:
  // The labels and text boxes are the form's, read as they stand. Enter in a
  // text box presses defaultLabel; the hotkey puts the cue on hotkeyLabel, and a form
  // without one never takes the hotkey.
  FormKeyboard(const std::vector<FormLabel>& labels, const std::vector<FormTextBox>& textBoxes,
               int defaultLabel, int hotkeyLabel, int foreignHotkeyRetryMs)
      : labels_(labels),
        textBoxes_(textBoxes),
        defaultLabel_(defaultLabel),
        hotkeyLabel_(hotkeyLabel),
        foreignHotkeyRetryMs_(foreignHotkeyRetryMs) {}
  FormKeyboard(const FormKeyboard&) = delete;
  FormKeyboard& operator=(const FormKeyboard&) = delete;

  // The form's window; nullptr once it is gone.
  void SetWindow(HWND window);
  // Once the window and its text boxes are made: the cue as Windows is set,
  // the text boxes' keys, and the hotkey.
  void SetUp();
  // Takes the hotkey if it is free, or waits for its holder to let go.
  void ClaimHotkey();
  void ReleaseHotkey();

  // The form's messages for the keyboard. OnKey is true if the key was ours.
  bool OnKey(UINT message, WPARAM key, LPARAM flags);
  void OnUpdateUiState(WPARAM wParam);
  void OnFocusChanged(bool gained);
  void OnHotkey();
  void KeepHiddenInactive(WINDOWPOS& change) const;
  // To the front and active, with the cue on that label if it is one.
  void BringToFront(int cueLabel);

  // The cue's box for the painter now (empty: none), kept as the one drawn.
  RECT CueToPaint();
  int FocusLabel() const { return focusLabel_; }
  int DefaultLabel() const { return defaultLabel_; }
  int MenuLabel() const;
  bool HasKeyboardFocus() const;

 private:
  static LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  // Who holds the hotkey we could not take.
  enum class Holder {
    kNone,       // no copy of ours: another program, or nobody by now
    kOurs,       // a copy of ours, but its end cannot be waited for
    kWaitedFor,  // a copy of ours, whose end wakes this form
  };
  static void CALLBACK RetryHotkey(HWND window, UINT, UINT_PTR timerId, DWORD);
  static void CALLBACK HolderEnded(void* window, BOOLEAN timedOut);
  bool TakeHotkey();
  Holder WaitForHolder();
  void StopWaitingForHotkey();
  void Press(int label, bool anchorMenu);
  void MoveFocusLabel(int step);
  void SetFocusLabel(int label);
  void ShowFocusCue();
  RECT FocusCuePx() const;  // at the form's DPI now; empty while not drawn
  void UpdateFocusCue(int oldLabel);

  const std::vector<FormLabel>& labels_;
  const std::vector<FormTextBox>& textBoxes_;
  HWND window_ = nullptr;
  const int defaultLabel_;      // Enter in a text box presses it
  const int hotkeyLabel_;       // the hotkey puts the cue here
  const int foreignHotkeyRetryMs_;
  int focusLabel_ = -1;         // the keyboard's label, cue drawn or not
  bool focusCueShown_ = false;  // the keyboard has been used
  RECT drawnCuePx_ = {};        // where the painter has the cue
  bool holdsHotkey_ = false;
  HANDLE holderProcess_ = nullptr;  // the copy of ours that holds the hotkey, while waited for
  HANDLE holderWait_ = nullptr;     // the system's wait for its end
};

}  // namespace forms
