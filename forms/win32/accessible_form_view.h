// AccessibleFormView: what a form shows its accessible objects. They read
// the form through it and change nothing; what a screen reader asks the
// form to do reaches it as a message to its window (form_requests.h).
#pragma once

#include <windows.h>

#include <string>

#include "form_requests.h"

namespace forms {

// One painted label as a screen reader meets it.
struct AccessibleLabel {
  std::wstring caption;
  RECT boxPx;      // in the window's client area, at the form's DPI now
  bool pressable;  // takes a click
  bool opensMenu;
};

class AccessibleFormView {
 public:
  virtual HWND Window() const = 0;
  virtual const std::wstring& AccessibleName() const = 0;  // empty: the system's
  virtual int LabelCount() const = 0;
  virtual AccessibleLabel Label(int label) const = 0;
  virtual int TextBoxCount() const = 0;
  virtual HWND TextBox(int textBox) const = 0;
  virtual const std::wstring& TextBoxName(int textBox) const = 0;
  // The labels that F10 and Enter press, or -1.
  virtual int MenuLabel() const = 0;
  virtual int DefaultLabel() const = 0;
  // The keyboard's label, or -1, and whether the form has the keyboard.
  virtual int FocusLabel() const = 0;
  virtual bool HasKeyboardFocus() const = 0;

 protected:
  ~AccessibleFormView() = default;
};

// The object ids of label children: label i is child i + 1 (0 is the form).
inline LONG ChildIdOfLabel(int label) { return label + 1; }

}  // namespace forms
