// Calls that may block on another process run on a helper thread, and the
// caller waits for them only until its own deadline. A hung chat client must
// not freeze our user interface, and Wine's SendMessageTimeout does not keep
// its timeout when the target thread is busy.
#pragma once

#include <windows.h>

#include <functional>

namespace velmora32 {

class DeadlineCaller {
 public:
  explicit DeadlineCaller(DWORD deadlineMs) : deadlineMs_(deadlineMs) {}

  // Runs job on a fresh helper thread and returns its result, or false when
  // the deadline passes first. A late job is abandoned, not stopped: whatever
  // it touches must be owned by the job itself. While an abandoned job for
  // targetThreadId is still running, calls for that thread fail at once.
  // Messages sent to the calling thread meanwhile are handled, as they are
  // during SendMessage.
  bool Call(DWORD targetThreadId, std::function<bool()> job) const;

  DWORD DeadlineMs() const { return deadlineMs_; }

 private:
  DWORD deadlineMs_;
};

// True while a call to a window of that thread was abandoned and has not
// returned yet.
bool HasAbandonedCall(DWORD targetThreadId);

}  // namespace velmora32
