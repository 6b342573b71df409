#include "sim_chat_courier.h"

#include <algorithm>

#include "velmora32.h"

namespace sim {

SimChatCourier::SimChatCourier(SimWindowSystem& windows, VirtualEventPump& clock)
    : windows_(windows), clock_(clock), lineLock_(jobPump_, &windows.Log()) {
  windows_.SetSenderClock([this](double seconds) {
    if (inJob_) jobNow_ += seconds;
  });
}

velmora32::Ticket SimChatCourier::Post(const std::wstring& line, velmora32::MinuteTick tick) {
  if (givenUp_) return 0;
  const velmora32::Ticket ticket = queue_.Post(line, tick);
  ScheduleNext();
  return ticket;
}

void SimChatCourier::GiveUp() {
  givenUp_ = true;
  queue_.DropWaiting();
}

void SimChatCourier::ScheduleNext() {
  if (scheduled_ || queue_.Sending() || !queue_.HasWaiting()) return;
  scheduled_ = true;
  clock_.At(std::max(clock_.Now(), queue_.NextStart()), [this] { RunJob(); });
}

void SimChatCourier::RunJob() {
  scheduled_ = false;
  velmora32::CourierJob job;
  if (!queue_.TakeNext(clock_.Now(), &job)) return ScheduleNext();
  inJob_ = true;
  jobNow_ = clock_.Now();
  velmora32::SendChatLineInTurn(windows_, jobPump_, lineLock_, job.line, [] { return true; });
  inJob_ = false;
  const double end = jobNow_;
  clock_.At(end, [this, ticket = job.ticket, end] {
    queue_.Finish(ticket, end);
    if (onLineTaken) onLineTaken(end);
    ScheduleNext();
  });
}

}  // namespace sim
