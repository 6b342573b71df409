// Which modal loop runs innermost on the user-interface thread. A popup
// menu's, a message box's and the window move loop's (a left-button drag)
// are the system's: each takes the keys, clicks and pointer moves meant for
// it from the queue itself. A handler that runs inside one (a minute tick)
// and waits with the events running must leave that input queued, or the
// loop never sees it. Our own loops (a drag's) and the idle message loop
// take input by dispatching it, so a wait nested in them dispatches input as
// ever.
#pragma once

namespace forms {

class InnermostLoop {
 public:
  enum Kind { kOurs, kSystems };
  explicit InnermostLoop(Kind kind) : outer_(innermost_) { innermost_ = kind; }
  ~InnermostLoop() { innermost_ = outer_; }
  InnermostLoop(const InnermostLoop&) = delete;
  InnermostLoop& operator=(const InnermostLoop&) = delete;

  static bool SystemsRuns() { return innermost_ == kSystems; }

 private:
  static inline thread_local Kind innermost_ = kOurs;
  Kind outer_;
};

}  // namespace forms
