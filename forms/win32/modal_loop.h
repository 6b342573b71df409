// Which modal loop runs innermost on the user-interface thread. A popup
// menu's or a message box's loop is the system's: it takes the keys and clicks
// meant for the menu or the box from the queue itself. A handler that runs
// inside it (a minute tick) and waits with the events running must leave
// that input queued, or the menu or the box never sees it. Our own loops (a
// drag's) and the idle message loop take input by dispatching it, so a wait
// nested in them dispatches input as ever.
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
