// What every form shares: its window is created from its design table, and
// its load handler run, by the first use that needs the window. A form
// reaches the other forms through OtherForms, posts its lines through the
// LinePoster and makes its windows through the engine.
#pragma once

#include <memory>
#include <string>

#include "failure_notices.h"
#include "forms_engine.h"
#include "line_poster.h"
#include "other_forms.h"

namespace forms {

class FormBase {
 public:
  FormBase(OtherForms& forms, FormsEngine& engine, LinePoster& lines)
      : forms_(forms), engine_(engine), lines_(lines) {}
  virtual ~FormBase() = default;
  FormBase(const FormBase&) = delete;
  FormBase& operator=(const FormBase&) = delete;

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
  velmora32::WindowSystem& windows() { return engine_.Windows(); }

  OtherForms& forms_;
  FormsEngine& engine_;
  LinePoster& lines_;

 private:
  std::unique_ptr<FormWindow> window_;
};

inline FormWindow& FormBase::Window() {
  if (!window_) {
    window_ = engine_.CreateForm(Design());
    if (!window_) FailAndEnd(engine_, std::wstring(L"Windows could not make ") + Description());
    Form_Load();  // the window exists, hidden, while the load handler runs
  }
  return *window_;
}

}  // namespace forms
