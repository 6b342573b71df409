// Win32Form: one form over a Win32 popup window. It owns the window, its
// windowless labels (one FormLabel each, routed by a hit-test table) and its
// EDIT text boxes (one FormTextBox each), and composes the units that own
// the rest: the layout at a DPI with the fonts and the picture (DpiLayout),
// the timers (FormTimers), the watch on the session's lock
// (SessionLockWatch), the keyboard (FormKeyboard), the own drag (OwnDrag)
// and the accessible objects (FormAccessibleObjects, which read it through
// AccessibleFormView).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accessible_form_view.h"
#include "dpi_layout.h"
#include "form_accessible_objects.h"
#include "form_keyboard.h"
#include "form_label.h"
#include "form_own_drag.h"
#include "form_text_box.h"
#include "form_timers.h"
#include "forms_engine.h"
#include "form_painting.h"
#include "innermost_loop.h"
#include "menu_anchor.h"
#include "session_lock_watch.h"

namespace forms {

class Win32Form : public FormWindow, private AccessibleFormView {
 public:
  // Registers the window class of all forms; call once per module.
  static bool RegisterWindowClass(HINSTANCE instance);
  static bool IsFormWindow(HWND window);

  // The window is created hidden; nullptr if it cannot be created, with the
  // system's error code in *error. The form runs onSessionEnd when Windows
  // ends the session, and sets menuAnchor, which outlives it, while a press
  // from the keyboard or a screen reader runs a label's click.
  static std::unique_ptr<Win32Form> Create(HINSTANCE instance, const FormDesign& design,
                                           std::function<void()> onSessionEnd,
                                           MenuAnchor& menuAnchor, DWORD* error);
  ~Win32Form() override;

  HWND Hwnd() const { return hwnd_; }

  WindowHandle Handle() override;
  void Show() override;
  void ShowInPlaceOf(FormWindow& other) override;
  void Hide() override;
  bool Visible() override;
  std::wstring LabelCaption(int label) override;
  void SetLabelCaption(int label, const std::wstring& caption) override;
  std::wstring TextBoxText(int textBox) override;
  void SetTextBoxText(int textBox, const std::wstring& text) override;
  bool TimerEnabled(int timer) override;
  void SetTimerEnabled(int timer, bool enabled) override;
  void SetTimerInterval(int timer, int intervalMs) override;
  bool WatchSessionLock(bool watch) override;
  FormPlace Place() override;
  void MoveTo(const FormPlace& place) override;

 private:
  Win32Form(const FormDesign& design, std::function<void()> onSessionEnd, MenuAnchor& menuAnchor,
            DWORD* lastFailure);
  // False with the system's error code in *error if a window was refused.
  bool CreateWindowAndControls(HINSTANCE instance, const FormDesign& design, DWORD* error);
  void OnDpiChanged(int dpi, const RECT& suggested);
  // Out of the user's reach on every monitor (form_placement.h), the window
  // moves as little as needed to lie fully on the nearest monitor's work
  // area; within reach, it stays.
  void BringBackIntoReach();

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnPrintClient(HDC dc);
  FormLook LookToPaint();  // the layout's, with the keyboard's cue now
  void OnButtonDown(int buttonKey, POINT atPx);
  void RunPressHandler(const std::function<void()>& onMouseDown, int buttonKey);
  bool OnSysCommand(WPARAM command);
  void OnLeftButtonUp(POINT atPx);
  void OnOtherButtonUp(int buttonKey);
  void OnCaptureChanged(HWND newCapture);
  void OnClose();
  void OnEndSession(bool ending);
  void OnPowerBroadcast(WPARAM event);  // a resume from sleep
  bool OnSetCursor(HWND under, UINT hitTest);
  void OnSetFocus();

  int LabelAt(POINT atPx) const;
  std::vector<LabelText> PaintedLabels() const;
  bool ValidLabel(int label) const;
  bool ValidTextBox(int textBox) const;

  HWND hwnd_ = nullptr;
  bool upArrowPointer_ = false;
  std::function<void()> onMouseDown_;
  std::function<void()> onClose_;
  std::function<void()> onSessionEnd_;
  std::function<void()> onResume_;
  MenuAnchor& menuAnchor_;
  std::vector<FormLabel> labels_;
  std::vector<FormTextBox> textBoxes_;
  DpiLayout layout_;  // after the labels and text boxes it lays out
  FormTimers timers_;
  SessionLockWatch sessionLock_;
  int pressedLabel_ = -1;               // a click label under the left button, until it comes up
  int pressButtonKey_ = 0;              // the button whose press handler runs (the innermost)
  OwnDrag ownDrag_;                     // a drag with another button than the left
  std::optional<InnermostLoop> systemMoveLoop_;  // while the system moves the window
  bool placed_ = false;                 // shown in place of another form once

  // What the accessible objects read (form_accessible_objects.h).
  HWND Window() const override { return hwnd_; }
  const std::wstring& AccessibleName() const override { return accessibleName_; }
  int LabelCount() const override { return static_cast<int>(labels_.size()); }
  AccessibleLabel Label(int label) const override;
  int TextBoxCount() const override { return static_cast<int>(textBoxes_.size()); }
  HWND TextBox(int textBox) const override { return textBoxes_[textBox].window; }
  const std::wstring& TextBoxName(int textBox) const override {
    return textBoxes_[textBox].accessibleName;
  }
  int MenuLabel() const override { return keyboard_.MenuLabel(); }
  int DefaultLabel() const override { return keyboard_.DefaultLabel(); }
  int FocusLabel() const override { return keyboard_.FocusLabel(); }
  bool HasKeyboardFocus() const override { return keyboard_.HasKeyboardFocus(); }

  // A label's click, as a click runs it, asked for by a key or a screen
  // reader (form_requests.h).
  bool PressLabel(int label, bool anchorMenu);

  std::wstring accessibleName_;
  FormAccessibleObjects accessibleObjects_{*this};  // after what it reads
  FormKeyboard keyboard_;
};

}  // namespace forms
