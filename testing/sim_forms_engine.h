// The forms layer on the simulated desktop: forms are windows of the
// simulated window system, timers and test input are events on the virtual
// clock, the popup menu takes the entry a test chose, and ending the process
// unwinds every handler at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms_engine.h"
#include "sim_chat_courier.h"
#include "sim_window_system.h"
#include "virtual_event_pump.h"

namespace sim {

// Thrown by EndProcess: nothing after it runs, in any nested handler.
struct ProcessEnded {};

class SimForm : public forms::FormWindow {
 public:
  SimForm(class SimFormsEngine& engine, const forms::FormDesign& design, WindowHandle handle);

  // Test input, as the user's hand would give it.
  void Click(int label);      // press and release on a label
  void MouseDown(int label);  // a press on a label (-1: the bare background)
  void Type(int textBox, const std::wstring& text);
  void RequestClose();        // Alt+F4 on the form
  // The session locks or unlocks: the form hears of it while it watches.
  void LockSession(bool locked);
  // The system resumes from sleep.
  void Resume();
  bool WatchingSessionLock() const { return watchingLock_; }
  // Windows' terminal services are ready for a watch it put off: it then
  // agrees, or refuses it after all.
  void TerminalServicesReady(bool agree);
  int TimerIntervalMs(int timer) const { return timers_.at(timer).intervalMs; }

  const forms::FormDesign& design() const { return design_; }

  WindowHandle Handle() override { return handle_; }
  void Show() override;
  void ShowInPlaceOf(forms::FormWindow&) override { Show(); }  // no screen to place on
  void Hide() override;
  bool Visible() override { return visible_; }
  std::wstring LabelCaption(int label) override { return captions_.at(label); }
  void SetLabelCaption(int label, const std::wstring& caption) override { captions_.at(label) = caption; }
  std::wstring TextBoxText(int textBox) override { return texts_.at(textBox); }
  void SetTextBoxText(int textBox, const std::wstring& text) override { texts_.at(textBox) = text; }
  bool TimerEnabled(int timer) override { return timers_.at(timer).enabled; }
  void SetTimerEnabled(int timer, bool enabled) override;
  void SetTimerInterval(int timer, int intervalMs) override;
  bool WatchSessionLock(bool watch) override;
  // The simulated desktop has no screen: the place is what was last given,
  // by MoveTo or by a test that plays the user moving the form.
  forms::FormPlace Place() override { return place_; }
  void MoveTo(const forms::FormPlace& place) override { place_ = place; }

 private:
  struct TimerState {
    bool enabled = false;
    int intervalMs = 0;
    int generation = 0;  // a disabled or restarted timer's scheduled tick is dropped
  };
  void ScheduleTick(int timer);

  SimFormsEngine& engine_;
  forms::FormDesign design_;
  WindowHandle handle_;
  bool visible_ = false;
  bool watchingLock_ = false;
  bool lockWatchWaiting_ = false;
  forms::FormPlace place_;
  std::vector<std::wstring> captions_;
  std::vector<std::wstring> texts_;
  std::vector<TimerState> timers_;
};

class SimFormsEngine : public forms::FormsEngine {
 public:
  explicit SimFormsEngine(SimWindowSystem& windows);

  VirtualEventPump& clock() { return clock_; }
  SimChatCourier& courier() { return courier_; }
  // Forms in the order they were created (loaded).
  std::vector<SimForm*> forms() const;
  SimForm* FormWithTitle(const std::wstring& title) const;

  // The captions a test picks for the next popup menus, an entry of a submenu
  // as readily as one of the menu; an empty caption, or none left, closes the
  // menu without a choice.
  std::deque<std::wstring> menuChoices;
  // Every popup menu opened: its entries' captions.
  std::vector<std::vector<std::wstring>> menusShown;
  // The entries of the last popup menu, with their submenus and check marks.
  std::vector<forms::MenuEntry> lastMenu;
  struct Message {
    std::wstring text;
    std::wstring title;
    bool aFormShowed;  // some form of the program was on the screen then
  };
  std::vector<Message> messageBoxes;
  // How long the user takes to dismiss a message box: its modal loop runs the
  // events due meanwhile (timers, the test's input), as Windows' does.
  double messageBoxSeconds = 0;
  bool ended = false;
  int exitCode = -1;  // the code EndProcess was given
  // Forms past this many cannot be made: CreateForm returns nullptr, and
  // LastFailureReason gives failureReason.
  std::size_t formsThatCanBeMade = static_cast<std::size_t>(-1);
  std::wstring failureReason;
  // Not empty: Windows refuses to tell a form of the session's lock, and
  // LastFailureReason gives these words.
  std::wstring lockWatchRefusal;
  // Whether the lock watch is refused now; if so, notes the reason.
  bool RefusesLockWatch();
  // Windows puts the lock's watch off, as before its terminal services are
  // ready: the watch is promised, and a test says how it ends
  // (SimForm::TerminalServicesReady).
  bool lockWatchPutOff = false;

  // Windows ends the session.
  void EndSession();
  // The user's keyboard or mouse input, now; a click, a press, typing and a
  // menu choice on our forms count as input too.
  // The user's input moves the pointer (a click's hand, say); the echo of
  // our lines does not.
  void UserInput() {
    lastInputAt_ = clock_.Now();
    ++pointer_.x;
  }
  // Input stamped with a time of its own (seconds on the clock), as injected
  // input may carry: ahead of now, say.
  void UserInputStamped(double at) {
    lastInputAt_ = at;
    ++pointer_.x;
  }
  std::uint32_t MsSinceLastInput() override;
  // As a Wine does: the client taking one of our lines counts as input.
  bool ownLinesShowAsInput = false;
  bool OwnLinesShowAsInput() override { return ownLinesShowAsInput; }
  forms::PointerPlace Pointer() override { return pointer_; }
  // The system sleeps that long, now: the clock jumps and what fell due
  // meanwhile runs late, once, as Windows' overdue timers do.
  void Sleep(double seconds) {
    clock_.Advance(seconds);
    asleepMs_ += static_cast<std::uint64_t>(seconds * 1000);
  }
  std::uint64_t MsAsleep() override { return asleepMs_; }

  std::unique_ptr<forms::FormWindow> CreateForm(const forms::FormDesign& design) override;
  std::wstring LastFailureReason() override { return lastFailureReason_; }
  void PopupMenu(forms::FormWindow& owner, const std::vector<forms::MenuEntry>& entries) override;
  void ShowMessageBox(const std::wstring& text, const std::wstring& title) override;
  void EndProcess(int exitCode) override;
  void StopHandlers() override;
  bool HandlersStopped() const { return handlersStopped_; }
  void SetSessionEndHandler(std::function<void()> onSessionEnd) override {
    onSessionEnd_ = std::move(onSessionEnd);
  }
  velmora32::WindowSystem& Windows() override { return windows_; }
  velmora32::ChatCourier& Courier() override { return courier_; }

  double MonotonicSeconds() override { return clock_.MonotonicSeconds(); }
  void DispatchPendingEvents() override { clock_.DispatchPendingEvents(); }
  void WaitForEvents(double maxSeconds) override { clock_.WaitForEvents(maxSeconds); }

 private:
  SimWindowSystem& windows_;
  VirtualEventPump clock_;
  SimChatCourier courier_{windows_, clock_};
  std::vector<SimForm*> forms_;
  std::function<void()> onSessionEnd_;
  std::wstring lastFailureReason_;
  bool handlersStopped_ = false;
  double lastInputAt_ = 0;
  std::uint64_t asleepMs_ = 0;
  forms::PointerPlace pointer_;
};

}  // namespace sim
