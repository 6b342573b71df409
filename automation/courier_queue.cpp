#include "courier_queue.h"

#include <utility>

namespace velmora32 {

Ticket CourierQueue::Post(std::wstring line) {
  if (waiting_.size() >= kQueueLimit) {
    waiting_.pop_front();
    ++dropped_;
  }
  const Ticket ticket = nextTicket_++;
  waiting_.push_back({ticket, std::move(line)});
  return ticket;
}

bool CourierQueue::TakeNext(double now, CourierJob* job) {
  if (waiting_.empty() || inProgress_ != 0 || now < NextStart()) return false;
  *job = std::move(waiting_.front());
  waiting_.pop_front();
  inProgress_ = job->ticket;
  return true;
}

void CourierQueue::Finish(Ticket ticket, double now) {
  if (ticket != inProgress_) return;
  inProgress_ = 0;
  lastFinish_ = now;
}

// Lines are taken in ticket order, so every ticket older than the first one
// waiting, except the one being sent, is done with.
bool CourierQueue::Finished(Ticket ticket) const {
  if (ticket == 0 || ticket >= nextTicket_ || ticket == inProgress_) return ticket == 0;
  return waiting_.empty() || ticket < waiting_.front().ticket;
}

}  // namespace velmora32
