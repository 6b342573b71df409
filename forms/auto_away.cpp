#include "auto_away.h"

namespace forms {

AutoAway::AutoAway(MainWindow& window, LinePoster& lines, int minuteMs)
    : window_(window), lines_(lines), minuteMs_(minuteMs) {
  lines_.SetWatcher(this);
}

AutoAway::~AutoAway() { lines_.SetWatcher(nullptr); }

// Switched off, a period auto-away started is the user's from now on: only
// STOP ends it. Another number of minutes keeps it waiting for the return.
void AutoAway::SetIdleMinutes(int minutes) {
  idleMinutes_ = minutes > 0 ? minutes : 0;
  if (idleMinutes_ == 0 && source_ == Source::kIdle) {
    source_ = Source::kUser;
    returnSeen_ = false;
  }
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
  Rearm();
}

void AutoAway::LockWatchLost() {
  if (!onLock_) return;
  onLock_ = false;
  if (source_ == Source::kLock) source_ = Source::kUser;
  Rearm();
}

void AutoAway::TickEnded() {
  --ticks_;
  Settle();
}

void AutoAway::OnWake() {
  NoteSleep();
  Look();
  if (!Busy() && waiting_.empty() && !window_.IdlePeriodRunning() && idleMinutes_ > 0 &&
      IdleMs() / static_cast<std::uint32_t>(minuteMs_) >= static_cast<std::uint32_t>(idleMinutes_)) {
    Start(Source::kIdle, true);
  }
  Settle();
}

// A machine that slept for hours wakes with the last input hours old: the
// sleep is no time away. Resume does not end a period, as a machine may wake
// by itself; the user's own input or unlock does.
void AutoAway::OnResume() {
  NoteSleep();
  presentAt_ = now();
  Rearm();
}

// The wake timer, overdue through a sleep, may fire before Windows tells of
// the resume; the time asleep tells it first. A second's margin covers the
// two clocks' steps.
void AutoAway::NoteSleep() {
  const std::uint64_t asleepMs = window_.MsAsleep();
  if (asleepMs_ != kUnknown && asleepMs > asleepMs_ + 1000) presentAt_ = now();
  asleepMs_ = asleepMs;
}

void AutoAway::Take(Event::Kind kind) {
  waiting_.push_back({kind, now(), Busy() || !waiting_.empty()});
  Settle();
}

// A return goes before what came after it. Input just before a lock is the
// key that locked; a return with nothing after it waits, with the lock
// watched, until a lock could no longer claim it.
void AutoAway::Settle() {
  if (settling_) return;
  settling_ = true;
  while (!Busy()) {
    if (returnSeen_ && (waiting_.empty() || returnAt_ <= waiting_.front().at)) {
      if (!waiting_.empty() && waiting_.front().kind == Event::kLock &&
          waiting_.front().at - returnAt_ <= kLockKeySeconds) {
        returnSeen_ = false;
        continue;
      }
      if (waiting_.empty() && !ReturnDue()) break;
      returnSeen_ = false;
      if (window_.IdlePeriodRunning() && source_ == Source::kIdle) Stop(true);
      continue;
    }
    if (waiting_.empty()) break;
    const Event event = waiting_.front();
    waiting_.pop_front();
    Handle(event);
  }
  settling_ = false;
  Rearm();
}

// What no longer means anything is dropped: a START that waited and finds a
// period begun, a STOP that waited and finds it ended, a STOP right after
// auto-away said the user is back. START and STOP clicked on a quiet strip
// post their lines as they always have, also a START while a period runs.
void AutoAway::Handle(const Event& event) {
  const bool running = window_.IdlePeriodRunning();
  switch (event.kind) {
    case Event::kStart:
      if (running && event.waited) {
        source_ = Source::kUser;  // the user's period now: only STOP ends it
        returnSeen_ = false;
        return;
      }
      Start(Source::kUser, false);
      return;
    case Event::kStop:
      if (!running && (event.waited || event.at <= backAnnouncedAt_ + kStopAfterReturnSeconds)) return;
      Stop(false);
      return;
    case Event::kLock:
      if (!onLock_) return;
      if (!running) {
        Start(Source::kLock, false);
      } else if (source_ == Source::kIdle) {
        source_ = Source::kLock;  // gone for longer: the unlock ends it now
        returnSeen_ = false;
      }
      return;
    case Event::kUnlock:
      presentAt_ = event.at;  // a face, a fingerprint or a reconnect brings no key
      if (running && source_ == Source::kLock) Stop(true);
      return;
  }
}

// Idle time is the system's: real keyboard and mouse input resets it. Where
// the system also counts our own line reaching the client (the mouse move a
// Wine makes up as the client's windows change), input when a line of ours
// went out is not the user.
void AutoAway::Look() {
  if (!window_.IdlePeriodRunning() || source_ != Source::kIdle) return;
  const double inputAt = now() - window_.MsSinceLastInput() / 1000.0;
  if (inputAt <= lastInputAt_ + kStampSlackSeconds) return;
  if (!returnSeen_ && !lines_.MayBeEcho(inputAt)) {
    returnSeen_ = true;
    returnAt_ = inputAt;
  }
  lastInputAt_ = inputAt;
}

bool AutoAway::ReturnDue() { return !onLock_ || now() - returnAt_ >= kLockKeySeconds; }

std::uint32_t AutoAway::IdleMs() {
  const std::uint32_t sinceInput = window_.MsSinceLastInput();
  const double sincePresent = (now() - presentAt_) * 1000;
  if (sincePresent >= sinceInput) return sinceInput;
  return sincePresent > 0 ? static_cast<std::uint32_t>(sincePresent) : 0;
}

// A period of idleness counts from the whole minutes already idle, so its
// ticks and total tell the room the true time away; the lock's from 0.
void AutoAway::Start(Source source, bool atIdleMinutes) {
  source_ = source;
  returnSeen_ = false;
  lastInputAt_ = now() - window_.MsSinceLastInput() / 1000.0;
  announcing_ = true;
  if (source == Source::kUser) {
    window_.StartIdlePeriod();
  } else {
    window_.StartIdlePeriodAt(atIdleMinutes ? IdleMs() / static_cast<std::uint32_t>(minuteMs_) : 0);
  }
  announcing_ = false;
}

void AutoAway::Stop(bool onReturn) {
  announcing_ = true;
  window_.StopIdlePeriod();
  announcing_ = false;
  source_ = Source::kUser;
  returnSeen_ = false;
  if (onReturn) backAnnouncedAt_ = now();
}

// Nothing wakes the program but what can change something: before the
// threshold one wake-up when it would be reached (input meanwhile moves it
// on), and a look a second while a period started by idleness waits for the
// return. A period of the user's or of the lock needs none: STOP and the
// unlock come by themselves.
void AutoAway::Rearm() {
  NoteSleep();
  if (!window_.IdlePeriodRunning()) {
    if (idleMinutes_ == 0) {
      window_.SetWakeTimer(0);
      return;
    }
    const std::uint32_t thresholdMs =
        static_cast<std::uint32_t>(idleMinutes_) * static_cast<std::uint32_t>(minuteMs_);
    const std::uint32_t idleMs = IdleMs();
    const std::uint32_t missingMs = idleMs < thresholdMs ? thresholdMs - idleMs : 1;
    window_.SetWakeTimer(static_cast<int>(missingMs));
  } else {
    window_.SetWakeTimer(source_ == Source::kIdle ? kReturnCheckMs : 0);
  }
}

}  // namespace forms
