// Auto-away, and the order in which an idle period's starts and ends are
// taken. It starts a period by itself when nobody has touched the keyboard or
// the mouse for the chosen minutes, or when the screen locks, and ends the
// period it started when the user comes back. START and STOP come through
// it too: while one of the period's announcements is going out (START's,
// STOP's or a minute tick's lines), a click, a lock, an unlock or the user's
// return waits and is taken after it, in the order it came, so the room
// hears one start and one end for each period. Off until chosen; Forms
// remembers the choice. The period itself (its lines, the minute timer, the
// counter) stays the main window's, reached through the interface below.
#pragma once

#include <cstdint>
#include <deque>

#include "line_poster.h"

namespace forms {

class AutoAway final : public LinePoster::Watcher {
 public:
  // What the main window does for auto-away.
  class MainWindow {
   public:
    virtual bool IdlePeriodRunning() = 0;
    // START's own path, the counter kept; or set to minutesAway first.
    virtual void StartIdlePeriod() = 0;
    virtual void StartIdlePeriodAt(unsigned long long minutesAway) = 0;
    virtual void StopIdlePeriod() = 0;  // STOP's own path
    // One wake-up after that many milliseconds, repeating until set again;
    // 0: none.
    virtual void SetWakeTimer(int ms) = 0;
    // False when Windows refused the watch; the user has been told why.
    virtual bool WatchSessionLock(bool watch) = 0;
    virtual std::uint32_t MsSinceLastInput() = 0;
    virtual double Now() = 0;  // the event pump's clock, in seconds
    virtual std::uint64_t MsAsleep() = 0;  // the system's time asleep so far

   protected:
    ~MainWindow() = default;
  };

  // While a period it started waits for the user: a look once a second.
  static constexpr int kReturnCheckMs = 1000;
  // The key that locks the screen (Win+L, Ctrl+Alt+Del) is input, and Windows
  // tells of the lock a moment after it: input this close before a lock is
  // the locking, not a return. With the lock watched, a return is taken only
  // once it is this old, so the lock's notice can still come first.
  static constexpr double kLockKeySeconds = 2.0;
  // A STOP clicked this soon after auto-away announced the user back (the
  // hand that moved the mouse clicks STOP by habit) is that same return.
  static constexpr double kStopAfterReturnSeconds = 10.0;

  // minuteMs is a minute of idle time; a test build may shorten it. Our
  // lines go out through lines, which tells auto-away before each one.
  AutoAway(MainWindow& window, LinePoster& lines, int minuteMs);
  ~AutoAway();
  AutoAway(const AutoAway&) = delete;
  AutoAway& operator=(const AutoAway&) = delete;

  int IdleMinutes() const { return idleMinutes_; }  // 0: off
  bool OnLock() const { return onLock_; }
  void SetIdleMinutes(int minutes);
  void SetOnLock(bool on);
  // Windows refused, later, the lock's watch it had put off: off again.
  void LockWatchLost();

  // The user's START and STOP.
  void StartClicked() { Take(Event::kStart); }
  void StopClicked() { Take(Event::kStop); }
  // A minute tick's lines: from the tick's start to its last line.
  void TickBegan() { ++ticks_; }
  void TickEnded();
  // A line of ours is about to go out: a look first, as its echo (where the
  // system makes one) could hide input that came before it.
  void BeforeOwnLine() override { Look(); }
  // The wake timer's tick, the session's lock notifications, the system's
  // resume from sleep.
  void OnWake();
  void OnSessionLock(bool locked) { Take(locked ? Event::kLock : Event::kUnlock); }
  void OnResume();
  // Grown time asleep is a resume, whether or not its notice came first.
  void NoteSleep();

 private:
  static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
  enum class Source { kUser, kIdle, kLock };
  struct Event {
    enum Kind { kStart, kStop, kLock, kUnlock } kind;
    double at;
    bool waited;  // came while an announcement went out
  };

  double now() { return window_.Now(); }
  bool Busy() const { return announcing_ || ticks_ > 0; }
  void Take(Event::Kind kind);
  // Takes what waits, in order, for as long as nothing of ours goes out.
  void Settle();
  void Handle(const Event& event);
  // Notes input since the last look, while a period auto-away started by
  // idleness waits for the user.
  void Look();
  bool ReturnDue();
  // The idle time, counted from the later of the last input and the last
  // sign of the user's presence (an unlock, a resume).
  std::uint32_t IdleMs();
  void Start(Source source, bool atIdleMinutes);
  // onReturn: the user is back (input, an unlock), not a STOP.
  void Stop(bool onReturn);
  // Sets the wake timer for what may happen next.
  void Rearm();

  MainWindow& window_;
  LinePoster& lines_;
  const int minuteMs_;
  int idleMinutes_ = 0;
  bool onLock_ = false;
  Source source_ = Source::kUser;  // of the running period, if one runs
  bool announcing_ = false;  // START's or STOP's lines are going out
  int ticks_ = 0;  // ticks under way, one nested in another's wait included
  bool settling_ = false;
  std::deque<Event> waiting_;
  // When the last input seen was, on the event pump's clock: a later stamp
  // means input came since. The slack covers the tick count's 16 ms steps
  // against the pump's clock.
  static constexpr double kStampSlackSeconds = 0.05;
  double lastInputAt_ = 0;
  // Input seen while a period started by idleness runs: kept until the
  // period ends.
  bool returnSeen_ = false;
  double returnAt_ = 0;
  double presentAt_ = -1e18;      // the last unlock or resume
  std::uint64_t asleepMs_ = kUnknown;  // the system's time asleep at the last look
  double backAnnouncedAt_ = -1e18;  // when auto-away last said the user is back
};

}  // namespace forms
