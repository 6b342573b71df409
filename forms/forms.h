// The program's four forms, each reached through one reference that is empty
// at start and filled on first use. A form is loaded (its window created and
// its load handler run) by the first use that needs its window. The forms
// reach one another through OtherForms, which this registry answers; it
// also keeps the remembered settings and the lines' poster they share.
#pragma once

#include <memory>
#include <string>

#include "forms_engine.h"
#include "line_poster.h"
#include "other_forms.h"
#include "remembered_settings.h"
#include "settings_file.h"
#include "settings_store.h"

namespace forms {

class Form1;
class Form2;
class Form3;
class Form4;

class Forms final : public OtherForms {
 public:
  static constexpr int kAutoAwayMinuteMs = 60000;

  // autoAwayMinuteMs: a minute of idle time for auto-away; only a test build
  // shortens it. settings: where the settings are remembered; null: nowhere.
  explicit Forms(FormsEngine& engine, int autoAwayMinuteMs = kAutoAwayMinuteMs,
                 SettingsStore* settings = nullptr);
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  // Starts the program: reads the remembered settings, loads the start-up
  // form, whose load handler makes the start-up announcements, then shows it
  // where the user left it, with auto-away as they left it.
  void Start();

  // Each form, loaded on first use.
  Form1& form1();
  Form2& form2();
  Form3& form3();
  Form4& form4();

  std::wstring Handle() override;
  std::wstring Reason() override;
  void ShowMainWindow() override;
  void ShowHandleDialog() override;
  void ShowReasonDialog() override;
  void PopupFileMenu() override;
  void Exit() override;
  AutoAway& autoAway() override;
  const std::wstring& RememberedHandle() const override { return remembered_.handle; }
  const std::wstring& RememberedReason() const override { return remembered_.reason; }
  void SaveSettings() override;
  void FormDragged(FormBase& form) override;

 private:
  void ShowInPlaceOfMainWindow(FormBase& dialog);
  void ApplyRememberedSettings();

  FormsEngine& engine_;
  const int autoAwayMinuteMs_;
  LinePoster lines_;  // outlives the forms, which post through it
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<Form4> form4_;
  RememberedSettings settings_;
  Settings remembered_;  // as read at start-up; the strip's place as last confirmed
};

}  // namespace forms
