#include "forms.h"

#include "announcement_lines.h"
#include "auto_away.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"

namespace forms {

Forms::Forms(FormsEngine& engine, int autoAwayMinuteMs, SettingsStore* settings)
    : engine_(engine), autoAwayMinuteMs_(autoAwayMinuteMs), lines_(engine), settings_(settings) {}
Forms::~Forms() = default;

// The end of the session ends the program at once: nothing more is posted.
// The settings are read before the login line, which carries the handle.
void Forms::Start() {
  engine_.SetSessionEndHandler([this] { engine_.EndProcess(kExitCodeOk); });
  remembered_ = settings_.Read();
  form1().Window();  // loaded: the start-up lines
  ApplyRememberedSettings();
  form1().Show();
  // Windows may refuse the lock's watch, and says so in a box: the strip
  // shows first.
  if (remembered_.autoAwayOnLock) autoAway().SetOnLock(true);
}

// The strip's remembered place goes through the showing's own rule: one out
// of reach is brought back. The dialogs take their texts when they are made.
void Forms::ApplyRememberedSettings() {
  if (remembered_.stripPlace) form1().Window().MoveTo(*remembered_.stripPlace);
  if (remembered_.autoAwayMinutes != 0) autoAway().SetIdleMinutes(remembered_.autoAwayMinutes);
}

// A dialog never opened holds what was remembered: it is not made for this.
void Forms::SaveSettings() {
  Settings now;
  now.handle = form2_ ? form2_->Text1() : remembered_.handle;
  now.reason = form3_ ? form3_->Text1() : remembered_.reason;
  now.autoAwayMinutes = autoAway().IdleMinutes();
  now.autoAwayOnLock = autoAway().OnLock();
  now.stripPlace = remembered_.stripPlace;
  std::wstring problem;
  if (!settings_.Write(now, &problem)) {
    engine_.ShowMessageBox(problem, announcement_lines::kApplicationTitle);
  }
}

void Forms::FormDragged(FormBase& form) {
  if (&form != form1_.get()) return;
  remembered_.stripPlace = form.Window().Place();
  SaveSettings();
}

std::wstring Forms::Handle() { return form2().Text1(); }

std::wstring Forms::Reason() { return form3().Text1(); }

void Forms::ShowMainWindow() { form1().Show(); }

void Forms::ShowHandleDialog() { ShowInPlaceOfMainWindow(form2()); }

void Forms::ShowReasonDialog() { ShowInPlaceOfMainWindow(form3()); }

void Forms::ShowInPlaceOfMainWindow(FormBase& dialog) {
  dialog.ShowInPlaceOf(form1());
  form1().Hide();
}

void Forms::PopupFileMenu() { form4().PopupFileMenu(); }

void Forms::Exit() { form4().Exit(); }

AutoAway& Forms::autoAway() { return form1().autoAway(); }

Form1& Forms::form1() {
  if (!form1_) form1_ = std::make_unique<Form1>(*this, engine_, lines_, autoAwayMinuteMs_);
  return *form1_;
}

Form2& Forms::form2() {
  if (!form2_) form2_ = std::make_unique<Form2>(*this, engine_, lines_);
  return *form2_;
}

Form3& Forms::form3() {
  if (!form3_) form3_ = std::make_unique<Form3>(*this, engine_, lines_);
  return *form3_;
}

Form4& Forms::form4() {
  if (!form4_) form4_ = std::make_unique<Form4>(*this, engine_, lines_);
  return *form4_;
}

}  // namespace forms
