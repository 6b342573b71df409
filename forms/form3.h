// The reason dialog: the reason is whatever its text box holds right now.
//   Label1  "set reason", the dialog's title; a press on it drags the dialog
//   Text1   the text box, "away" at first
//   Label2  OK?, which brings the main window back
#pragma once

#include "dialog_form.h"

namespace forms {

class Form3 : public DialogForm {
 public:
  using DialogForm::DialogForm;

  enum Label { kLabel1, kLabel2 };
  // The same by what they do, the names for code outside the design.
  static constexpr TextBox kReasonBox = kText1;
  static constexpr Label kTitleLabel = kLabel1;
  static constexpr Label kOkLabel = kLabel2;

 private:
  FormDesign Design() override;
  const wchar_t* Description() const override { return L"the reason dialog"; }
  void Label2_Click() { BackToMainWindow(); }
};

}  // namespace forms
