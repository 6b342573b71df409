/*
 * Each line goes out through the engine's courier and is logged with its post time and pointer
 * place; a wait that returns false leaves it open until MayEcho sees the courier finish it.
 */
#include "line_poster.h"

#include "chat_courier.h"
#include "velmora32.h"

namespace forms {

void LinePoster::Send(const std::wstring& line, velmora32::MinuteTick tick) {
  if (line.empty() || loggedOut_) return;
  if (watcher_ != nullptr) watcher_->BeforeOwnLine();
  // Read before Post, so the echo span starts no later than the line.
  const double postedAt = engine_.MonotonicSeconds();
  const velmora32::Ticket ticket = engine_.Courier().Post(line, tick);
  recent_.Posted(ticket, postedAt, engine_.Pointer());
  if (velmora32::WaitForLine(engine_.Courier(), engine_, ticket)) {
    recent_.Finished(ticket, engine_.MonotonicSeconds());
  }
}

void LinePoster::PostLogoutLine(const std::wstring& line) {
  engine_.Courier().Post(line);
  loggedOut_ = true;
}

bool LinePoster::MayBeEcho(double inputAt) {
  return engine_.OwnLinesShowAsInput() &&
         recent_.MayEcho(inputAt, engine_.MonotonicSeconds(), engine_.Pointer(), engine_.Courier());
}

}  // namespace forms
