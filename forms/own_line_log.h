// When our own lines went out, for a system that counts the chat client
// taking one of them as keyboard or mouse input (Wine 10 makes up a mouse
// move, the pointer where it was, as our line changes the client's windows,
// up to some two seconds later). Auto-away asks it whether input at some
// moment may be such an echo rather than the user.
#pragma once

#include <array>

#include "chat_courier.h"
#include "pointer_place.h"

namespace forms {

class OwnLineLog {
 public:
  // The echo comes from the moment the client takes the line to some two
  // seconds after; the slack covers the step between the tick count that
  // stamps input and the event pump's clock. The made-up move leaves the
  // pointer where it was: input in that span with the pointer moved since the
  // line went out is the user's, so a user back half a second after a line
  // is seen.
  static constexpr double kClockSlackSeconds = 0.032;
  static constexpr double kEchoSeconds = 2.0;

  // A line posted at that moment, the pointer then where it was; open until
  // the courier has finished it.
  void Posted(velmora32::Ticket ticket, double at, PointerPlace pointer);
  // The line is finished: taken, dropped or given up. Until the courier says
  // so the line may still reach the client.
  void Finished(velmora32::Ticket ticket, double at);
  // Whether input at inputAt falls where one of the last few lines went out,
  // with the pointer now where it was then.
  bool MayEcho(double inputAt, double now, PointerPlace pointer, velmora32::ChatCourier& courier);

 private:
  struct Line {
    velmora32::Ticket ticket = 0;
    double postedAt = -1e9;
    double finishedAt = -1e9;
    bool open = false;
    PointerPlace pointer;
  };
  std::array<Line, 4> lines_ = {};  // newest first
};

}  // namespace forms
