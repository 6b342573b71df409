// The program's four forms, each reached through one reference that is empty
// at start and filled on first use. A form is loaded (its window created and
// its load handler run) by the first use that needs its window.
#pragma once

#include <memory>
#include <string>

#include "forms_engine.h"
#include "line_poster.h"
#include "remembered_settings.h"
#include "settings_file.h"
#include "settings_store.h"

namespace forms {

class Form1;
class Form2;
class Form3;
class Form4;
class FormBase;

class Forms {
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

  // Each form, loaded on first use. The forms themselves go through the
  // calls below, so that a form knows Forms and FormBase and no other form.
  Form1& form1();
  Form2& form2();
  Form3& form3();
  Form4& form4();

  // The handle and the reason are whatever the dialogs' boxes hold now.
  std::wstring Handle();
  std::wstring Reason();
  // The main window comes back (a dialog's OK); the dialog hides itself.
  void ShowMainWindow();
  // A dialog takes the main window's place until its OK.
  void ShowHandleDialog();
  void ShowReasonDialog();
  // FILE: the file menu, which the hidden menu form owns.
  void PopupFileMenu();
  // The file menu's exit, also for a request to close the main window.
  void Exit();
  // Auto-away's choice, which the main window keeps: the idle minutes (0: off)
  // and whether the screen's lock starts a period.
  int AutoAwayIdleMinutes();
  void SetAutoAwayIdleMinutes(int minutes);
  bool AutoAwayOnLock();
  void SetAutoAwayOnLock(bool on);
  int AutoAwayMinuteMs() const { return autoAwayMinuteMs_; }

  // What the dialogs' boxes hold when they are made: the remembered texts.
  const std::wstring& RememberedHandle() const { return remembered_.handle; }
  const std::wstring& RememberedReason() const { return remembered_.reason; }
  // The user confirmed a setting (a dialog's OK, a menu choice): all of them
  // are written; if that fails the user is told why, once for this change,
  // and the program goes on with them in memory.
  void SaveSettings();
  // A drag of the form has ended: the strip's new place is a confirmed one.
  void FormDragged(FormBase& form);

  // Our lines, which every form and auto-away post through.
  LinePoster& lines() { return lines_; }

  FormsEngine& engine() { return engine_; }
  velmora32::WindowSystem& windows() { return engine_.Windows(); }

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
