// What every form shares: its window is created from its design table, and
// its load handler run, by the first use that needs the window.
#pragma once

#include <memory>
#include <string>

#include "courier_queue.h"
#include "failure_notices.h"
#include "forms.h"

namespace forms {

class FormBase {
 public:
  explicit FormBase(Forms& forms) : forms_(forms), lines_(forms.lines()) {}
  virtual ~FormBase() = default;

  FormWindow& Window();
  WindowHandle hWnd() { return Window().Handle(); }
  void Show() { Window().Show(); }
  void ShowInPlaceOf(FormBase& other) { Window().ShowInPlaceOf(other.Window()); }
  void Hide() { Window().Hide(); }

 protected:
  virtual FormDesign Design() = 0;
  // The window as the user knows it, for a message: "the main window".
  virtual const wchar_t* Description() const = 0;
  virtual void Form_Load() {}

  // A press on the form or on a label that has no click: the form follows the
  // mouse until the button is released.
  void Drag();

  Forms& forms_;
  LinePoster& lines_;  // our lines go out through it

 private:
  std::unique_ptr<FormWindow> window_;
};

inline FormWindow& FormBase::Window() {
  if (!window_) {
    window_ = forms_.engine().CreateForm(Design());
    if (!window_) FailAndEnd(forms_.engine(), std::wstring(L"Windows could not make ") + Description());
    Form_Load();  // the window exists, hidden, while the load handler runs
  }
  return *window_;
}

}  // namespace forms
