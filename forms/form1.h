// The main window: a title strip and the labels FILE, START, the minute
// counter and STOP. START opens an idle period, whose minute timer posts the
// minutes away; STOP ends it and posts the total.
//   Label5  "Tarnwick idle by-Vondrel", the title strip; a press drags the window
//   Label1  FILE, which opens the file menu
//   Label2  START
//   Label3  the minute counter; a press drags the window
//   Label4  STOP
//   Timer1  the minute timer, running while an idle period lasts
//   Timer2  auto-away's wake-up, running only while auto-away may act
#pragma once

#include <cstdint>
#include <string>

#include "auto_away.h"
#include "courier_queue.h"
#include "form_base.h"

namespace forms {

class Form1 : public FormBase {
 public:
  // autoAwayMinuteMs: a minute of idle time; only a test build shortens it.
  Form1(OtherForms& forms, FormsEngine& engine, LinePoster& lines, int autoAwayMinuteMs)
      : FormBase(forms, engine, lines),
        autoAwayMinuteMs_(autoAwayMinuteMs),
        autoAwayWindow_(*this),
        autoAway_(autoAwayWindow_, lines, autoAwayMinuteMs) {}

  // Controls, by their index in the design.
  enum Label { kLabel5, kLabel1, kLabel2, kLabel3, kLabel4 };  // the title strip lies lowest
  enum Timer { kTimer1, kTimer2 };
  // The same by what they do, the names for code outside the design.
  static constexpr Label kTitleStrip = kLabel5;
  static constexpr Label kFileLabel = kLabel1;
  static constexpr Label kStartLabel = kLabel2;
  static constexpr Label kCounterLabel = kLabel3;
  static constexpr Label kStopLabel = kLabel4;
  static constexpr Timer kMinuteTimer = kTimer1;
  static constexpr Timer kWakeTimer = kTimer2;  // auto-away's

  bool IdlePeriodRunning() { return Window().TimerEnabled(kMinuteTimer); }
  AutoAway& autoAway() { return autoAway_; }

 private:
  // START's and STOP's paths, the same for a click and for auto-away, which
  // decides when each runs.
  void StartIdlePeriod();
  void StopIdlePeriod();
  void StartIdlePeriodAt(unsigned long long minutesAway);
  void SetWakeTimer(int ms);
  // A refusal is told to the user in a message box with the system's reason,
  // and is false.
  bool WatchSessionLock(bool watch);
  void RunWaitingTick();
  void ShowMinutes(unsigned long long minutes);

  // What auto-away asks of the window. A member, not a second base class:
  // a class with two bases pulls the C++ library's casts across such
  // classes into the program, some 4 KB.
  class AutoAwayWindow final : public AutoAway::MainWindow {
   public:
    explicit AutoAwayWindow(Form1& form) : form_(form) {}
    bool IdlePeriodRunning() override { return form_.IdlePeriodRunning(); }
    void StartIdlePeriod() override { form_.StartIdlePeriod(); }
    void StartIdlePeriodAt(unsigned long long minutesAway) override {
      form_.StartIdlePeriodAt(minutesAway);
    }
    void StopIdlePeriod() override { form_.StopIdlePeriod(); }
    void SetWakeTimer(int ms) override { form_.SetWakeTimer(ms); }
    bool WatchSessionLock(bool watch) override { return form_.WatchSessionLock(watch); }
    std::uint32_t MsSinceLastInput() override { return form_.engine_.MsSinceLastInput(); }
    double Now() override { return form_.engine_.MonotonicSeconds(); }
    std::uint64_t MsAsleep() override { return form_.engine_.MsAsleep(); }

   private:
    Form1& form_;
  };

  FormDesign Design() override;
  const wchar_t* Description() const override { return L"the main window"; }
  void Form_Load() override;
  void Form_QueryUnload();
  void Label1_Click();
  void Label2_Click();
  void Label4_Click();
  void Timer1_Timer();
  void Timer2_Timer() { autoAway_.OnWake(); }
  void Form_SessionLock(bool locked) { autoAway_.OnSessionLock(locked); }
  void Form_Resume() { autoAway_.OnResume(); }
  void Form_SessionLockWatchLost() {
    autoAway_.LockWatchLost();
    TellLockWatchRefused(engine_);
  }

  const int autoAwayMinuteMs_;
  // The minutes away; the counter's caption is written from it, never read back.
  unsigned long long minutes_ = 0;
  velmora32::MinuteTick ticks_ = velmora32::kNoMinuteTick;  // the last tick's number
  bool linesGoing_ = false;   // START's or a tick's
  bool tickWaiting_ = false;  // fell due while they went out
  AutoAwayWindow autoAwayWindow_;
  AutoAway autoAway_;
};

}  // namespace forms
