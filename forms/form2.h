// The handle dialog: the handle is whatever its text box holds right now.
//   Text1   the text box, "enter handle" at first
//   Label1  OK?, which brings the main window back
#pragma once

#include "dialog_form.h"

namespace forms {

class Form2 : public DialogForm {
 public:
  using DialogForm::DialogForm;

  enum Label { kLabel1 };
  // The same by what they do, the names for code outside the design.
  static constexpr TextBox kHandleBox = kText1;
  static constexpr Label kOkLabel = kLabel1;

 private:
  FormDesign Design() override;
  const wchar_t* Description() const override { return L"the handle dialog"; }
  void Label1_Click() { BackToMainWindow(); }
};

}  // namespace forms
