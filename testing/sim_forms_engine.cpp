#include "sim_forms_engine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "idle_time.h"

namespace sim {

SimForm::SimForm(SimFormsEngine& engine, const forms::FormDesign& design, WindowHandle handle)
    : engine_(engine), design_(design), handle_(handle) {
  for (const auto& label : design.labels) captions_.push_back(label.caption);
  for (const auto& box : design.textBoxes) texts_.push_back(box.text);
  timers_.resize(design.timers.size());
  for (std::size_t i = 0; i < design.timers.size(); ++i) {
    timers_[i].intervalMs = design.timers[i].intervalMs;
    if (design.timers[i].enabled) SetTimerEnabled(static_cast<int>(i), true);
  }
}

// After StopHandlers no handler runs, whatever the input.
void SimForm::Click(int label) {
  engine_.UserInput();
  if (engine_.HandlersStopped()) return;
  const auto& onClick = design_.labels.at(label).onClick;
  if (onClick) onClick();
}

// A label with a click handler takes the press itself: it does not drag.
void SimForm::MouseDown(int label) {
  engine_.UserInput();
  if (engine_.HandlersStopped()) return;
  if (label < 0) {
    if (design_.onMouseDown) design_.onMouseDown();
    return;
  }
  const auto& target = design_.labels.at(label);
  if (!target.onClick && target.onMouseDown) target.onMouseDown();
}

void SimForm::Type(int textBox, const std::wstring& text) {
  engine_.UserInput();
  texts_.at(textBox) = text;
}

void SimForm::LockSession(bool locked) {
  if (!watchingLock_ || engine_.HandlersStopped()) return;
  const auto onSessionLock = design_.onSessionLock;
  if (onSessionLock) onSessionLock(locked);
}

bool SimForm::WatchSessionLock(bool watch) {
  if (watch && !watchingLock_ && engine_.RefusesLockWatch()) return false;
  lockWatchWaiting_ = watch && !watchingLock_ && engine_.lockWatchPutOff;
  watchingLock_ = watch && !lockWatchWaiting_;
  return true;
}

void SimForm::TerminalServicesReady(bool agree) {
  if (!lockWatchWaiting_) return;
  lockWatchWaiting_ = false;
  watchingLock_ = agree;
  if (agree || engine_.HandlersStopped()) return;
  const auto onLost = design_.onSessionLockWatchLost;
  if (onLost) onLost();
}

void SimForm::Resume() {
  if (engine_.HandlersStopped()) return;
  const auto onResume = design_.onResume;
  if (onResume) onResume();
}

void SimForm::RequestClose() {
  engine_.UserInput();
  if (engine_.HandlersStopped()) return;
  const auto onClose = design_.onClose;
  if (onClose) onClose();
}

void SimForm::Show() { visible_ = true; }

void SimForm::Hide() { visible_ = false; }

// Enabling a running timer leaves its next tick where it was.
void SimForm::SetTimerEnabled(int timer, bool enabled) {
  TimerState& state = timers_.at(timer);
  if (state.enabled == enabled) return;
  state.enabled = enabled;
  ++state.generation;
  if (enabled) ScheduleTick(timer);
}

// As SetTimer on a running timer: the new interval counts from now.
void SimForm::SetTimerInterval(int timer, int intervalMs) {
  TimerState& state = timers_.at(timer);
  state.intervalMs = intervalMs;
  if (!state.enabled) return;
  ++state.generation;
  ScheduleTick(timer);
}

void SimForm::ScheduleTick(int timer) {
  const int generation = timers_.at(timer).generation;
  const double interval = timers_.at(timer).intervalMs / 1000.0;
  engine_.clock().After(interval, [this, timer, generation] {
    if (timers_.at(timer).generation != generation || engine_.HandlersStopped()) return;
    ScheduleTick(timer);  // the next tick is due one interval after this one
    design_.timers.at(timer).onTick();
  });
}

std::vector<SimForm*> SimFormsEngine::forms() const { return forms_; }

SimForm* SimFormsEngine::FormWithTitle(const std::wstring& title) const {
  for (SimForm* form : forms_) {
    if (form->design().title == title) return form;
  }
  return nullptr;
}

void SimFormsEngine::EndSession() {
  if (handlersStopped_) return;
  const auto onSessionEnd = onSessionEnd_;
  if (onSessionEnd) onSessionEnd();
}

bool SimFormsEngine::RefusesLockWatch() {
  if (lockWatchRefusal.empty()) return false;
  lastFailureReason_ = lockWatchRefusal;
  return true;
}

std::unique_ptr<forms::FormWindow> SimFormsEngine::CreateForm(const forms::FormDesign& design) {
  if (forms_.size() >= formsThatCanBeMade) {
    lastFailureReason_ = failureReason;
    return nullptr;
  }
  const std::string name = design.title.empty()
                               ? "untitled" + std::to_string(forms_.size() + 1)
                               : std::string(design.title.begin(), design.title.end());
  const WindowHandle handle = windows_.Create(0, "TarnwickForm", name, design.title);
  auto form = std::make_unique<SimForm>(*this, design, handle);
  forms_.push_back(form.get());
  return form;
}

namespace {

// The entry with that caption, in the menu or in one of its submenus.
const forms::MenuEntry* FindEntry(const std::vector<forms::MenuEntry>& entries,
                                  const std::wstring& caption) {
  for (const auto& entry : entries) {
    if (entry.submenu.empty() && entry.caption == caption) return &entry;
    if (const forms::MenuEntry* inner = FindEntry(entry.submenu, caption)) return inner;
  }
  return nullptr;
}

}  // namespace

SimFormsEngine::SimFormsEngine(SimWindowSystem& windows) : windows_(windows) {
  courier_.onLineTaken = [this](double at) {
    if (ownLinesShowAsInput) lastInputAt_ = std::max(lastInputAt_, at);
  };
}

// Both times as the system's tick counts, milliseconds modulo 2^32.
std::uint32_t SimFormsEngine::MsSinceLastInput() {
  const auto ticks = [](double seconds) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llround(seconds * 1000)));
  };
  return forms::IdleMs(ticks(clock_.Now()), ticks(lastInputAt_));
}

void SimFormsEngine::PopupMenu(forms::FormWindow&, const std::vector<forms::MenuEntry>& entries) {
  std::vector<std::wstring> captions;
  for (const auto& entry : entries) captions.push_back(entry.caption);
  menusShown.push_back(captions);
  lastMenu = entries;
  if (menuChoices.empty()) return;
  const std::wstring choice = menuChoices.front();
  menuChoices.pop_front();
  const forms::MenuEntry* chosen = FindEntry(entries, choice);
  if (chosen) UserInput();
  if (chosen && chosen->onClick && !handlersStopped_) {
    auto onClick = chosen->onClick;
    onClick();
  }
}

void SimFormsEngine::ShowMessageBox(const std::wstring& text, const std::wstring& title) {
  bool aFormShowed = false;
  for (SimForm* form : forms_) aFormShowed = aFormShowed || form->Visible();
  messageBoxes.push_back({text, title, aFormShowed});
  if (messageBoxSeconds > 0) clock_.RunUntil(clock_.Now() + messageBoxSeconds);
}

void SimFormsEngine::StopHandlers() {
  handlersStopped_ = true;
  for (SimForm* form : forms_) {
    for (std::size_t i = 0; i < form->design().timers.size(); ++i) {
      form->SetTimerEnabled(static_cast<int>(i), false);
    }
  }
}

void SimFormsEngine::EndProcess(int code) {
  ended = true;
  exitCode = code;
  throw ProcessEnded{};
}

}  // namespace sim
