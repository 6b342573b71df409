#include "courier_queue.h"

#include <algorithm>
#include <utility>

namespace velmora32 {

Ticket CourierQueue::Post(std::wstring line, MinuteTick tick) {
  if (tick != kNoMinuteTick) {
    const auto stale = std::remove_if(waiting_.begin(), waiting_.end(), [tick](const CourierJob& job) {
      return job.tick != kNoMinuteTick && job.tick != tick;
    });
    dropped_ += static_cast<std::size_t>(waiting_.end() - stale);
    waiting_.erase(stale, waiting_.end());
  }
  if (waiting_.size() >= kQueueLimit) {
    waiting_.pop_front();
    ++dropped_;
  }
  const Ticket ticket = nextTicket_++;
  waiting_.push_back({ticket, std::move(line), tick});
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

void CourierQueue::DropWaiting() {
  dropped_ += waiting_.size();
  waiting_.clear();
}

// A ticket handed out is done with once it neither waits nor is being sent:
// stale minutes leave the queue from its middle.
bool CourierQueue::Finished(Ticket ticket) const {
  if (ticket == 0 || ticket >= nextTicket_ || ticket == inProgress_) return ticket == 0;
  return std::none_of(waiting_.begin(), waiting_.end(),
                      [ticket](const CourierJob& job) { return job.ticket == ticket; });
}

}  // namespace velmora32
