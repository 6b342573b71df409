#include "own_line_log.h"

#include <cstddef>

namespace forms {

void OwnLineLog::Posted(velmora32::Ticket ticket, double at, PointerPlace pointer) {
  for (std::size_t i = lines_.size() - 1; i > 0; --i) lines_[i] = lines_[i - 1];
  lines_[0] = {ticket, at, at, true, pointer};
}

void OwnLineLog::Finished(velmora32::Ticket ticket, double at) {
  for (Line& line : lines_) {
    if (line.open && line.ticket == ticket) {
      line.open = false;
      line.finishedAt = at;
    }
  }
}

// A line still open when the user interface stopped waiting for it (a slow
// client) is taken as finished when the courier first says so here.
bool OwnLineLog::MayEcho(double inputAt, double now, PointerPlace pointer,
                         velmora32::ChatCourier& courier) {
  for (Line& line : lines_) {
    if (line.open && courier.Finished(line.ticket)) {
      line.open = false;
      line.finishedAt = now;
    }
    const double end = line.open ? now : line.finishedAt;
    if (inputAt >= line.postedAt - kClockSlackSeconds && inputAt <= end + kEchoSeconds &&
        pointer == line.pointer) {
      return true;
    }
  }
  return false;
}

}  // namespace forms
