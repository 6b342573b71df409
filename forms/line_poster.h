// Our lines into the chat room, as every form and auto-away post them: each
// one posted and waited for with the events running, a look for the user's
// return before it, and the last few remembered for the echo a system may
// make of them. From the moment the exit posts its logout line nothing more
// goes out, whatever runs in the exit's wait.
#pragma once

#include <string>

#include "courier_queue.h"
#include "forms_engine.h"
#include "own_line_log.h"

namespace forms {

class LinePoster {
 public:
  // Told before each of our lines goes out: auto-away looks for the user's
  // input first, as the line's echo (where the system makes one) could hide
  // input that came before it.
  class Watcher {
   public:
    virtual void BeforeOwnLine() = 0;

   protected:
    ~Watcher() = default;
  };

  explicit LinePoster(FormsEngine& engine) : engine_(engine) {}
  LinePoster(const LinePoster&) = delete;
  LinePoster& operator=(const LinePoster&) = delete;

  // One watcher at most; null: none.
  void SetWatcher(Watcher* watcher) { watcher_ = watcher; }

  // Posts one line and waits for it with the events running. An empty line,
  // or any line after the logout line, is not posted.
  void Send(const std::wstring& line, velmora32::MinuteTick tick = velmora32::kNoMinuteTick);
  // Posts the logout line without waiting for it: from here on nothing more
  // is posted, and the exit only waits for the queue and ends.
  void PostLogoutLine(const std::wstring& line);
  bool LoggedOut() const { return loggedOut_; }

  // Whether input at a moment (the event pump's clock) may be the system's
  // echo of one of our lines, on a system that makes one.
  bool MayBeEcho(double inputAt);

 private:
  FormsEngine& engine_;
  Watcher* watcher_ = nullptr;
  bool loggedOut_ = false;
  OwnLineLog recent_;
};

// The seconds between two lines of one announcement.
constexpr double kLinePauseSeconds = 0.6;

}  // namespace forms
