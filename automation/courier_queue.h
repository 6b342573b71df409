// The lines waiting for the courier, in the order they were posted, and the
// rules it takes them by: one at a time, a gap of at least kLineGapSeconds
// between the end of one line and the start of the next (a queue that drains
// after a hang does not flood the room), at most kQueueLimit lines waiting,
// the oldest dropped to make room, and only the latest minute tick's lines:
// after a long hang the room hears the current minute count, not a replay of
// every minute missed. Plain data: the caller supplies the clock and the
// locking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace velmora32 {

using Ticket = std::uint64_t;
// Which minute tick posted a line; every tick has a number of its own, and
// kNoMinuteTick marks the lines nothing may drop as stale (START's, STOP's,
// the menu's).
using MinuteTick = std::uint64_t;
constexpr MinuteTick kNoMinuteTick = 0;

struct CourierJob {
  Ticket ticket = 0;
  std::wstring line;
  MinuteTick tick = kNoMinuteTick;
};

class CourierQueue {
 public:
  static constexpr double kLineGapSeconds = 0.6;
  static constexpr std::size_t kQueueLimit = 100;

  // Queues the line behind every line already waiting. A minute tick's line
  // first drops the lines of earlier ticks that still wait unstarted.
  Ticket Post(std::wstring line, MinuteTick tick = kNoMinuteTick);
  // The next line, if one waits, none is being sent and the gap has passed;
  // it counts as being sent until Finish.
  bool TakeNext(double now, CourierJob* job);
  // When the next waiting line may start; meaningless when none waits.
  double NextStart() const { return lastFinish_ + kLineGapSeconds; }
  void Finish(Ticket ticket, double now);
  // Drops every waiting line (counted with Dropped); the line in hand stays.
  void DropWaiting();

  // The line has gone out, found no room, or was dropped.
  bool Finished(Ticket ticket) const;
  // Nothing waits and nothing is being sent.
  bool Idle() const { return waiting_.empty() && inProgress_ == 0; }
  bool HasWaiting() const { return !waiting_.empty(); }
  bool Sending() const { return inProgress_ != 0; }
  // Lines dropped because the queue was full or their minute was stale.
  std::size_t Dropped() const { return dropped_; }

 private:
  std::deque<CourierJob> waiting_;
  Ticket nextTicket_ = 1;
  Ticket inProgress_ = 0;
  double lastFinish_ = -kLineGapSeconds;  // the first line may start at once
  std::size_t dropped_ = 0;
};

}  // namespace velmora32
