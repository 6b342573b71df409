// The program's four forms, each reached through one reference that is empty
// at start and filled on first use. A form is loaded (its window created and
// its load handler run) by the first use that needs its window.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "forms_engine.h"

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
  // shortens it.
  explicit Forms(FormsEngine& engine, int autoAwayMinuteMs = kAutoAwayMinuteMs);
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  // Starts the program: loads the start-up form, whose load handler makes the
  // start-up announcements, then shows it.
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
  // The form's watch on the session's lock; a refusal is told to the user
  // in a message box with the system's reason, and is false.
  bool WatchSessionLock(FormWindow& form, bool watch);

  // From the moment the exit posts its logout line, the program posts nothing
  // more: it only waits for the queue and ends.
  bool LoggedOut() const { return loggedOut_; }
  // Notes that a line goes to the courier now; whether one went out in a
  // span of the event pump's clock (seconds), among the last few lines.
  void NoteLinePosted();
  bool LinePostedWithin(double from, double to) const;
  void SetLoggedOut() { loggedOut_ = true; }

  // Tells the user in a message box that the program cannot go on, what
  // failed and the system's reason for it, and ends it with exit code 1.
  // Does not return.
  void Fail(const std::wstring& what);

  FormsEngine& engine() { return engine_; }
  velmora32::WindowSystem& windows() { return engine_.Windows(); }

 private:
  void ShowInPlaceOfMainWindow(FormBase& dialog);

  FormsEngine& engine_;
  const int autoAwayMinuteMs_;
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<Form4> form4_;
  bool loggedOut_ = false;
  std::array<double, 4> lastPosts_ = {-1e9, -1e9, -1e9, -1e9};  // newest first
};

// The seconds between two lines of one announcement.
constexpr double kLinePauseSeconds = 0.6;

}  // namespace forms
