// The courier: one thread of its own sends every line to the chat client, one
// whole SendChatLine at a time, in the order the lines were posted. A slow or
// hung client then holds up only the courier, never the user interface, and
// nothing is abandoned half-way: the job that read the user's half-typed text
// is the one that puts it back.
#pragma once

#include <functional>
#include <string>

#include "courier_queue.h"
#include "event_pump.h"
#include "line_lock.h"
#include "window_system.h"

namespace velmora32 {

class ChatCourier {
 public:
  virtual ~ChatCourier() = default;

  // Queues the line behind the lines already waiting; a minute tick's line
  // drops earlier ticks' lines that still wait (CourierQueue::Post).
  virtual Ticket Post(const std::wstring& line, MinuteTick tick = kNoMinuteTick) = 0;
  // The line has gone out, found no room, or was dropped from a full queue.
  virtual bool Finished(Ticket ticket) = 0;
  // No line waits and none is being sent.
  virtual bool Idle() = 0;
  // For the program's end: drops every waiting line, and every line posted
  // from now on, and asks the line in hand to end its own way: its Enter
  // attempts stop and the half-typed text goes back. Idle once it has.
  virtual void GiveUp() = 0;
};

// How long the user-interface side waits for one line before it goes on and
// leaves the line queued.
constexpr double kCourierWaitSeconds = 3.0;
// How long the program's exit waits for the lines still queued.
constexpr double kExitDrainSeconds = 10.0;
// How long the exit then waits, after giving up, for the line in hand to put
// the half-typed text back: an Enter in flight, a look at the box and the
// text set back, each a message to a client that may be seconds late.
constexpr double kExitLineEndSeconds = 5.0;

// Hands the line to the courier and keeps the user interface live, sleeping
// between events, until the line is finished or maxWaitSeconds have passed.
// An empty line is not posted.
void PostChatLine(ChatCourier& courier, EventPump& events, const std::wstring& line,
                  MinuteTick tick = kNoMinuteTick, double maxWaitSeconds = kCourierWaitSeconds);
// PostChatLine's wait, for a caller that posts the line itself; true when the
// line finished within it.
bool WaitForLine(ChatCourier& courier, EventPump& events, Ticket ticket,
                 double maxWaitSeconds = kCourierWaitSeconds);
// Keeps the user interface live until the courier is idle or maxSeconds have
// passed.
void WaitForCourier(ChatCourier& courier, EventPump& events, double maxSeconds);

// One line's job as the courier runs it: takes the desktop's line lock, then
// sends the line whole with SendChatLine and gives the lock back. While
// another copy holds the lock the line waits, in bounded waits, for as long
// as that copy's job lasts and keepWaiting says yes: a line sent without the
// lock could mix with the other copy's line in the box. Once the line is in
// the box, keepWaiting also ends its Enter attempts (SendChatLine's
// keepTrying). False when the line was given up unsent.
bool SendChatLineInTurn(WindowSystem& windows, EventPump& events, LineLock& lock,
                        const std::wstring& line, const std::function<bool()>& keepWaiting);

}  // namespace velmora32
