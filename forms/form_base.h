// What every form shares: its window is created from its design table, and
// its load handler run, by the first use that needs the window.
#pragma once

#include <memory>

#include "forms.h"

namespace forms {

class FormBase {
 public:
  explicit FormBase(Forms& forms) : forms_(forms) {}
  virtual ~FormBase() = default;

  FormWindow& Window();
  WindowHandle hWnd() { return Window().Handle(); }
  void Show() { Window().Show(); }
  void ShowInPlaceOf(FormBase& other) { Window().ShowInPlaceOf(other.Window()); }
  void Hide() { Window().Hide(); }

 protected:
  virtual FormDesign Design() = 0;
  virtual void Form_Load() {}

  Forms& forms_;

 private:
  std::unique_ptr<FormWindow> window_;
};

inline FormWindow& FormBase::Window() {
  if (!window_) {
    window_ = forms_.engine().CreateForm(Design());
    Form_Load();  // the window exists, hidden, while the load handler runs
  }
  return *window_;
}

}  // namespace forms
