#include "virtual_event_pump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

// Runs the events that are due now; events they schedule for now run too, as
// messages posted during a dispatch loop would.
void VirtualEventPump::RunDue() {
  while (HasPending()) {
    auto it = queue_.begin();
    auto event = std::move(it->second);
    queue_.erase(it);
    event();
  }
}

void VirtualEventPump::DispatchPendingEvents() {
  ++dispatches_;
  if (log_) log_->push_back("DispatchPendingEvents()");
  RunDue();
}

void VirtualEventPump::WaitForEvents(double maxSeconds) {
  if (log_) {
    char line[64];
    std::snprintf(line, sizeof line, "WaitForEvents(%g)", maxSeconds);
    log_->push_back(line);
  }
  if (HasPending()) return;
  double until = now_ + std::max(0.0, maxSeconds);
  if (!queue_.empty()) until = std::min(until, queue_.begin()->first);
  // A wait shorter than the clock's resolution still moves it, as a real
  // wait of at least one tick would.
  now_ = until > now_ ? until : std::nextafter(now_, now_ + 1);
}

void VirtualEventPump::RunUntil(double seconds) {
  for (;;) {
    RunDue();
    if (queue_.empty() || queue_.begin()->first > seconds) break;
    now_ = std::max(now_, queue_.begin()->first);
  }
  now_ = std::max(now_, seconds);
}

}  // namespace sim
