// When our own lines went out, for a system that counts the chat client
// taking one of them as keyboard or mouse input (a Wine makes up a mouse move
// as our line changes the client's windows). Auto-away asks it whether input
// at some moment may be such an echo rather than the user.
#pragma once

#include <array>

#include "chat_courier.h"

namespace forms {

class OwnLineLog {
 public:
  // The echo comes as the client takes the line; the slack covers the step
  // between the tick count that stamps input and the event pump's clock, and
  // the X server's round trip behind the made-up move. No wider: input half a
  // second after a line is the user's.
  static constexpr double kClockSlackSeconds = 0.032;
  static constexpr double kEchoSeconds = 0.25;

  // A line posted at that moment; open until the courier has finished it.
  void Posted(velmora32::Ticket ticket, double at);
  // The line is finished: taken, dropped or given up. Until the courier says
  // so the line may still reach the client.
  void Finished(velmora32::Ticket ticket, double at);
  // Whether input at inputAt falls where one of the last few lines went out.
  bool MayEcho(double inputAt, double now, velmora32::ChatCourier& courier);

 private:
  struct Line {
    velmora32::Ticket ticket = 0;
    double postedAt = -1e9;
    double finishedAt = -1e9;
    bool open = false;
  };
  std::array<Line, 4> lines_ = {};  // newest first
};

}  // namespace forms
