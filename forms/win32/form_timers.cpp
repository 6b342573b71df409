// A form's timers over Windows' window timers (form_timers.h). Timer i of
// a form runs as the window's timer ids::kFirstTimerId + i.
#include "form_timers.h"

#include "form_ids.h"
#include "handler_copy.h"

namespace forms {
namespace {

constexpr UINT_PTR kFirstTimerId = ids::kFirstTimerId;
// The form's window leads back to its timers, for StopAllOfThread.
constexpr wchar_t kTimersProperty[] = L"TarnwickTimers";

UINT IntervalOf(int intervalMs) { return static_cast<UINT>(intervalMs > 0 ? intervalMs : 0); }

}  // namespace

FormTimers::FormTimers(const std::vector<TimerDesign>& timers) {
  for (const TimerDesign& timer : timers) {
    timers_.push_back({IntervalOf(timer.intervalMs), false, timer.enabled, timer.onTick});
  }
}

void FormTimers::SetWindow(HWND window) {
  if (window_) RemovePropW(window_, kTimersProperty);
  window_ = window;
  if (window_) SetPropW(window_, kTimersProperty, reinterpret_cast<HANDLE>(this));
}

void FormTimers::StartDesigned() {
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].enabledAtStart) SetEnabled(static_cast<int>(i), true);
  }
}

void FormTimers::StopAllOfThread() {
  EnumThreadWindows(GetCurrentThreadId(), &FormTimers::StopAllOfWindow, 0);
}

BOOL CALLBACK FormTimers::StopAllOfWindow(HWND window, LPARAM) {
  auto* timers = reinterpret_cast<FormTimers*>(GetPropW(window, kTimersProperty));
  for (size_t i = 0; timers && i < timers->timers_.size(); ++i) {
    timers->SetEnabled(static_cast<int>(i), false);
  }
  return TRUE;
}

bool FormTimers::Enabled(int timer) const { return Valid(timer) && timers_[timer].enabled; }

// SetTimer on a running timer would restart its interval, so an enabled
// timer is left alone.
void FormTimers::SetEnabled(int timer, bool enabled) {
  if (!Valid(timer) || timers_[timer].enabled == enabled) return;
  timers_[timer].enabled = enabled;
  const UINT_PTR id = kFirstTimerId + static_cast<UINT_PTR>(timer);
  if (!enabled) {
    KillTimer(window_, id);
  } else if (timers_[timer].intervalMs > 0) {  // an interval of 0 never ticks
    SetTimer(window_, id, timers_[timer].intervalMs, nullptr);
  }
}

// SetTimer on a running timer's id starts the new interval afresh.
void FormTimers::SetInterval(int timer, int intervalMs) {
  if (!Valid(timer)) return;
  timers_[timer].intervalMs = IntervalOf(intervalMs);
  if (!timers_[timer].enabled) return;
  const UINT_PTR id = kFirstTimerId + static_cast<UINT_PTR>(timer);
  if (timers_[timer].intervalMs > 0) {
    SetTimer(window_, id, timers_[timer].intervalMs, nullptr);
  } else {
    KillTimer(window_, id);
  }
}

void FormTimers::OnTimer(UINT_PTR timerId) {
  if (timerId < kFirstTimerId) return;
  const UINT_PTR index = timerId - kFirstTimerId;
  if (index >= timers_.size() || !timers_[index].enabled) return;
  CallCopyOf(timers_[index].onTick);
}

bool FormTimers::Valid(int timer) const {
  return timer >= 0 && static_cast<size_t>(timer) < timers_.size();
}

}  // namespace forms
