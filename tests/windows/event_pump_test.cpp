// The Windows event pump: its clock, dispatching what is pending, and waiting
// without spinning.
#include <gtest/gtest.h>

#include <initializer_list>
#include <thread>

#include "own_window.h"
#include "velmora32.h"
#include "wait.h"
#include "win32_event_pump.h"

namespace velmora32 {
namespace {

using win_test::NowSeconds;
using win_test::TakeInMessages;
using win_test::OwnWindow;

constexpr int kQuitCode = 7;

TEST(Win32EventPump, ClockFollowsRealTime) {
  Win32EventPump events;
  const double first = events.MonotonicSeconds();
  Sleep(100);  // real time passing is what this test measures
  const double elapsed = events.MonotonicSeconds() - first;
  EXPECT_GE(elapsed, 0.09);
  EXPECT_LT(elapsed, 1.0);
}

TEST(Win32EventPump, DispatchesWhatIsPendingAndKeepsAQuitForTheMainLoop) {
  OwnWindow own;
  TakeInMessages();  // an unpainted window would keep a WM_PAINT pending
  OwnWindow::ResetAppMessages();
  Win32EventPump events;
  PostMessageW(own.Frame(), WM_APP, 0, 0);
  PostMessageW(own.Frame(), WM_APP, 0, 0);
  PostQuitMessage(kQuitCode);

  events.DispatchPendingEvents();  // must return although the quit is put back
  EXPECT_EQ(OwnWindow::AppMessagesReceived(), 2);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(kQuitCode));
}

TEST(Win32EventPump, WaitReturnsWhenAMessageArrivesAndDispatchesNothing) {
  OwnWindow own;
  TakeInMessages();
  OwnWindow::ResetAppMessages();
  Win32EventPump events;
  const HWND frame = own.Frame();
  std::thread poster([frame] {
    Sleep(100);  // a message that comes while the wait waits: nothing shows that it has begun
    PostMessageW(frame, WM_APP, 0, 0);
  });
  const double start = NowSeconds();
  events.WaitForEvents(10.0);
  const double elapsed = NowSeconds() - start;
  poster.join();
  EXPECT_LT(elapsed, 3.0);
  EXPECT_EQ(OwnWindow::AppMessagesReceived(), 0);
  events.DispatchPendingEvents();
  EXPECT_EQ(OwnWindow::AppMessagesReceived(), 1);
}

// Counts the waits of the loop it serves.
class CountingPump : public EventPump {
 public:
  double MonotonicSeconds() override { return events_.MonotonicSeconds(); }
  void DispatchPendingEvents() override { events_.DispatchPendingEvents(); }
  void WaitForEvents(double maxSeconds) override {
    ++waits;
    events_.WaitForEvents(maxSeconds);
  }
  int waits = 0;

 private:
  Win32EventPump events_;
};

// What the waiting loops rely on: a wait may end early, but a loop on its own
// deadline lasts its time and sleeps, a rest below a millisecond included,
// instead of spinning (a wait rounded down to 0 ms would take hundreds of
// rounds). A busy desktop may wake a wait or two early.
TEST(Win32EventPump, ALoopOfWaitsLastsItsTimeWithoutSpinning) {
  constexpr int kFewWaits = 10;
  for (const double seconds : {0.0004, 0.0015, 0.05}) {
    TakeInMessages();
    CountingPump events;
    const double start = NowSeconds();
    Pause(events, seconds);
    const double elapsed = NowSeconds() - start;
    EXPECT_GE(elapsed, seconds) << seconds;
    EXPECT_LT(elapsed, seconds + 1.0) << seconds;
    EXPECT_LE(events.waits, kFewWaits) << seconds;
  }
}

TEST(Pause, LastsItsTimeAndKeepsTheWindowsLive) {
  OwnWindow own;
  TakeInMessages();
  OwnWindow::ResetAppMessages();
  Win32EventPump events;
  PostMessageW(own.Frame(), WM_APP, 0, 0);
  const double start = NowSeconds();
  Pause(events, 0.6);
  const double elapsed = NowSeconds() - start;
  EXPECT_GE(elapsed, 0.6);
  EXPECT_LT(elapsed, 2.0);
  EXPECT_EQ(OwnWindow::AppMessagesReceived(), 1);
}

}  // namespace
}  // namespace velmora32
