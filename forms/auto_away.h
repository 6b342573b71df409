// Auto-away: starts an idle period by itself when nobody has touched the
// keyboard or the mouse for the chosen minutes, or when the screen locks, and
// ends the period it started when the user comes back. Off at start-up;
// nothing is stored. It owns the choice and which source started the running
// period; the period itself (its lines, the minute timer, the counter) stays
// the main window's, reached through the interface below.
#pragma once

#include <cstdint>

namespace forms {

class AutoAway {
 public:
  // What the main window does for auto-away.
  class MainWindow {
   public:
    virtual bool IdlePeriodRunning() = 0;
    // True while a minute tick is counting and posting its lines.
    virtual bool MinuteTickRunning() = 0;
    // START's own path, with the minute counter set to minutesAway first.
    virtual void StartIdlePeriodAt(unsigned long long minutesAway) = 0;
    virtual void StopIdlePeriod() = 0;  // STOP's own path
    // One wake-up after that many milliseconds, repeating until set again;
    // 0: none.
    virtual void SetWakeTimer(int ms) = 0;
    // False when Windows refused the watch; the user has been told why.
    virtual bool WatchSessionLock(bool watch) = 0;
    virtual std::uint32_t MsSinceLastInput() = 0;
    // Whether a line of ours went out shortly before (or at) the moment
    // msAgo milliseconds ago.
    virtual bool OwnLineJustBefore(std::uint32_t msAgo) = 0;

   protected:
    ~MainWindow() = default;
  };

  // While a period it started waits for the user: a look once a second.
  static constexpr int kReturnCheckMs = 1000;

  // minuteMs is a minute of idle time; a test build may shorten it.
  AutoAway(MainWindow& window, int minuteMs) : window_(window), minuteMs_(minuteMs) {}

  int IdleMinutes() const { return idleMinutes_; }  // 0: off
  bool OnLock() const { return onLock_; }
  void SetIdleMinutes(int minutes);
  void SetOnLock(bool on);

  // The main window tells it of START and STOP, whoever ran them.
  void UserStarted();
  void PeriodStopped();
  // The wake timer's tick and the session's lock notifications.
  void OnWake();
  void OnSessionLock(bool locked);

 private:
  enum class Source { kUser, kIdle, kLock };
  void Start(Source source, unsigned long long minutesAway);
  void Stop();
  // Sets the wake timer for what may happen next.
  void Rearm();

  MainWindow& window_;
  const int minuteMs_;
  int idleMinutes_ = 0;
  bool onLock_ = false;
  bool locked_ = false;
  Source source_ = Source::kUser;  // of the running period, if one runs
  // The idle time at the last look, while a period started by idleness runs:
  // a shorter one means input came in between.
  std::uint32_t lastIdleMs_ = 0;
  bool acting_ = false;  // our own START or STOP is sending its lines
};

}  // namespace forms
