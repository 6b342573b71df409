#include "auto_away.h"

namespace forms {

// Switched off, a period auto-away started is the user's from now on: only
// STOP ends it. Another number of minutes keeps it waiting for the return.
void AutoAway::SetIdleMinutes(int minutes) {
  idleMinutes_ = minutes > 0 ? minutes : 0;
  if (idleMinutes_ == 0 && source_ == Source::kIdle) source_ = Source::kUser;
  Rearm();
}

// Windows is asked for its lock notifications only while the choice is on.
// A watch Windows refuses leaves the choice off: the entry promises nothing
// the program cannot keep.
void AutoAway::SetOnLock(bool on) {
  if (on == onLock_) return;
  if (!window_.WatchSessionLock(on)) return;
  onLock_ = on;
  if (!on && source_ == Source::kLock) source_ = Source::kUser;
  if (!on) locked_ = false;
  Rearm();
}

// A period the user started ends only with STOP, also one that was auto-away's
// before the click.
void AutoAway::UserStarted() {
  source_ = Source::kUser;
  Rearm();
}

void AutoAway::PeriodStopped() {
  source_ = Source::kUser;
  Rearm();
}

// Idle time is the system's: only real keyboard and mouse input resets it.
// The lines we type into the chat box are WM_SETTEXT and WM_CHAR messages
// sent to the client's window, which never touch it, so they cannot end the
// period they announce.
void AutoAway::OnWake() {
  // Our own lines are still going out: look again once they are.
  if (acting_) {
    window_.SetWakeTimer(kReturnCheckMs);
    return;
  }
  const bool running = window_.IdlePeriodRunning();
  const std::uint32_t idleMs = window_.MsSinceLastInput();
  if (running && source_ == Source::kIdle) {
    if (idleMs >= lastIdleMs_ || window_.OwnLineJustBefore(idleMs)) {
      // Windows counts only real input, but a Wine may count the mouse move
      // it makes up when one of our lines changes the windows: input that
      // follows a line of ours closely is taken as a new start of the idle
      // time, not as the user's return.
      lastIdleMs_ = idleMs;
    } else if (!window_.MinuteTickRunning()) {
      // A tick under way finishes first, so its minute is in the total and
      // no tick line follows the user's return.
      Stop();
    }
  } else if (running && source_ == Source::kLock && !locked_) {
    if (!window_.MinuteTickRunning()) Stop();  // unlocked while other lines went out
  } else if (!running && idleMinutes_ > 0 &&
             idleMs / static_cast<std::uint32_t>(minuteMs_) >=
                 static_cast<std::uint32_t>(idleMinutes_)) {
    // The counter starts at the whole minutes already idle, so its ticks
    // and the total tell the room the true time away.
    Start(Source::kIdle, idleMs / static_cast<std::uint32_t>(minuteMs_));
  }
  Rearm();
}

void AutoAway::OnSessionLock(bool locked) {
  if (!onLock_) return;
  locked_ = locked;
  // Our own lines or a minute tick's still going out: the next look a
  // second later ends the period.
  if (acting_ || (!locked && window_.MinuteTickRunning())) {
    Rearm();
    return;
  }
  const bool running = window_.IdlePeriodRunning();
  if (locked && !running) {
    Start(Source::kLock, 0);
  } else if (!locked && running && source_ == Source::kLock) {
    Stop();
  }
  Rearm();
}

// The source is set before the lines go out: a STOP the user clicks while
// they do ends the period as any STOP does.
void AutoAway::Start(Source source, unsigned long long minutesAway) {
  source_ = source;
  lastIdleMs_ = window_.MsSinceLastInput();
  acting_ = true;
  window_.StartIdlePeriodAt(minutesAway);
  acting_ = false;
}

void AutoAway::Stop() {
  acting_ = true;
  window_.StopIdlePeriod();
  acting_ = false;
}

// Nothing wakes the program but what can change something: before the
// threshold one wake-up when it would be reached (input meanwhile moves it
// on), and a look a second while a period started by idleness waits for the
// return. A period of the user's or of the lock needs none: STOP and the
// unlock come by themselves.
void AutoAway::Rearm() {
  if (!window_.IdlePeriodRunning()) {
    source_ = Source::kUser;
    if (idleMinutes_ == 0) {
      window_.SetWakeTimer(0);
      return;
    }
    const std::uint32_t thresholdMs =
        static_cast<std::uint32_t>(idleMinutes_) * static_cast<std::uint32_t>(minuteMs_);
    const std::uint32_t idleMs = window_.MsSinceLastInput();
    const std::uint32_t missingMs = idleMs < thresholdMs ? thresholdMs - idleMs : 1;
    window_.SetWakeTimer(static_cast<int>(missingMs));
  } else if (source_ == Source::kIdle || (source_ == Source::kLock && !locked_)) {
    window_.SetWakeTimer(kReturnCheckMs);
  } else {
    window_.SetWakeTimer(0);
  }
}

}  // namespace forms
