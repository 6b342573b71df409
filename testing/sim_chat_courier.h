// The courier on the virtual clock. A line's job runs whole at the moment the
// courier takes it, on a clock of its own that starts there: slow windows and
// the Enter attempts' waits move only that clock, and the line counts as
// finished, and the next may start, once the user interface's clock reaches
// the job's end. So a client that hangs for 20 s holds up the courier for 20
// virtual seconds while the user interface runs on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "chat_courier.h"
#include "courier_queue.h"
#include "sim_line_lock.h"
#include "sim_window_system.h"
#include "virtual_event_pump.h"

namespace sim {

class SimChatCourier : public velmora32::ChatCourier {
 public:
  SimChatCourier(SimWindowSystem& windows, VirtualEventPump& clock);

  velmora32::Ticket Post(const std::wstring& line,
                         velmora32::MinuteTick tick = velmora32::kNoMinuteTick) override;
  bool Finished(velmora32::Ticket ticket) override { return queue_.Finished(ticket); }
  bool Idle() override { return queue_.Idle(); }
  // Waiting lines are dropped and later ones refused. A job runs whole when
  // it is taken, so the line in hand (already sent, on its own clock) ends
  // as it did.
  void GiveUp() override;

  // The courier's time while a job runs, the user interface's otherwise: when
  // the client takes a line, this is when.
  double Now() const { return inJob_ ? jobNow_ : clock_.Now(); }
  std::size_t Dropped() const { return queue_.Dropped(); }
  // The desktop's line lock, which other copies of the program share; its
  // waits move the job's clock. A job waits for it as long as another copy
  // holds it, so a test gives that copy's hold an end.
  SimLineLock& lineLock() { return lineLock_; }
  // Runs as the client has taken a line, at that moment of the clock.
  std::function<void(double at)> onLineTaken;

 private:
  // What SendChatLine sees on the courier's thread: a clock, no events of
  // the user interface, and waits that only move the job's clock.
  class JobPump : public velmora32::EventPump {
   public:
    explicit JobPump(SimChatCourier& courier) : courier_(courier) {}
    double MonotonicSeconds() override { return courier_.jobNow_; }
    void DispatchPendingEvents() override {}
    void WaitForEvents(double maxSeconds) override { courier_.jobNow_ += maxSeconds > 0 ? maxSeconds : 0; }

   private:
    SimChatCourier& courier_;
  };

  void ScheduleNext();
  void RunJob();

  SimWindowSystem& windows_;
  VirtualEventPump& clock_;
  velmora32::CourierQueue queue_;
  JobPump jobPump_{*this};
  SimLineLock lineLock_;
  bool scheduled_ = false;
  bool givenUp_ = false;
  bool inJob_ = false;
  double jobNow_ = 0;
};

}  // namespace sim
