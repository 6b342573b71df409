#include "forms.h"

#include "announcement_lines.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"

namespace forms {

Forms::Forms(FormsEngine& engine) : engine_(engine) {}
Forms::~Forms() = default;

// The end of the session ends the program at once: nothing more is posted.
void Forms::Start() {
  engine_.SetSessionEndHandler([this] { engine_.EndProcess(kExitCodeOk); });
  form1().Show();
}

// The message box runs the thread's messages while it is open: without the
// stop, the minute timer and the user's clicks would run their handlers
// behind it and could fail again, stacking boxes.
void Forms::Fail(const std::wstring& what) {
  engine_.StopHandlers();
  engine_.ShowMessageBox(L"Tarnwick idle cannot go on: " + what + L".",
                     announcement_lines::kApplicationTitle);
  engine_.EndProcess(kExitCodeFailed);
}

Form1& Forms::form1() {
  if (!form1_) form1_ = std::make_unique<Form1>(*this);
  return *form1_;
}

Form2& Forms::form2() {
  if (!form2_) form2_ = std::make_unique<Form2>(*this);
  return *form2_;
}

Form3& Forms::form3() {
  if (!form3_) form3_ = std::make_unique<Form3>(*this);
  return *form3_;
}

Form4& Forms::form4() {
  if (!form4_) form4_ = std::make_unique<Form4>(*this);
  return *form4_;
}

}  // namespace forms
