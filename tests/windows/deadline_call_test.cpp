// Calls with a deadline of the caller's own: late calls are abandoned, and the
// thread they wait for counts as failed until they return.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "deadline_call.h"
#include "test_windows.h"

namespace velmora32 {
namespace {

constexpr DWORD kDeadlineMs = 300;
constexpr double kDeadlineSlackSeconds = 1.0;
constexpr DWORD kSomeThreadId = 0x7001;
constexpr DWORD kOtherThreadId = 0x7002;

struct EventHandle {
  EventHandle() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~EventHandle() { CloseHandle(handle); }
  HANDLE handle;
};

TEST(DeadlineCaller, ReturnsWhatAPromptJobReturns) {
  const DeadlineCaller caller(kDeadlineMs);
  EXPECT_TRUE(caller.Call(kSomeThreadId, [] { return true; }));
  EXPECT_FALSE(caller.Call(kSomeThreadId, [] { return false; }));
}

TEST(DeadlineCaller, AbandonsALateJobAndFailsItsThreadUntilItReturns) {
  const DeadlineCaller caller(kDeadlineMs);
  auto release = std::make_shared<EventHandle>();
  auto lateJobState = std::make_shared<int>(0);

  const double start = testwin::NowSeconds();
  const bool handled = caller.Call(kSomeThreadId, [release, lateJobState] {
    WaitForSingleObject(release->handle, INFINITE);
    *lateJobState = 1;  // the abandoned job still owns what it writes to
    return true;
  });
  const double elapsed = testwin::NowSeconds() - start;
  EXPECT_FALSE(handled);
  EXPECT_GE(elapsed, kDeadlineMs / 1000.0 - 0.01);
  EXPECT_LT(elapsed, kDeadlineMs / 1000.0 + kDeadlineSlackSeconds);
  EXPECT_TRUE(HasAbandonedCall(kSomeThreadId));

  // The failed thread is not asked again; other threads are.
  std::atomic<bool> ran{false};
  EXPECT_FALSE(caller.Call(kSomeThreadId, [&ran] { return ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(caller.Call(kOtherThreadId, [] { return true; }));

  SetEvent(release->handle);
  EXPECT_TRUE(testwin::WaitUntil([] { return !HasAbandonedCall(kSomeThreadId); }, 5000));
  EXPECT_EQ(*lateJobState, 1);
  // The helper let go of everything the job owned.
  EXPECT_TRUE(testwin::WaitUntil([&] { return lateJobState.use_count() == 1; }, 5000));
  EXPECT_TRUE(caller.Call(kSomeThreadId, [] { return true; }));
}

// A late call to a thread that has ended (its client was closed) must not
// fail a new thread that later gets the same id.
TEST(DeadlineCaller, AnEndedThreadIsNoLongerFailed) {
  const DeadlineCaller caller(kDeadlineMs);
  auto endTarget = std::make_shared<EventHandle>();
  DWORD targetId = 0;
  const HANDLE target = CreateThread(
      nullptr, 0,
      [](void* end) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(end), INFINITE); },
      endTarget->handle, 0, &targetId);
  ASSERT_NE(target, nullptr);
  auto release = std::make_shared<EventHandle>();
  EXPECT_FALSE(caller.Call(targetId, [release] {
    WaitForSingleObject(release->handle, INFINITE);
    return true;
  }));
  EXPECT_TRUE(HasAbandonedCall(targetId));

  SetEvent(endTarget->handle);
  WaitForSingleObject(target, INFINITE);
  CloseHandle(target);
  EXPECT_FALSE(HasAbandonedCall(targetId)) << "the abandoned job is still out, its thread is gone";
  EXPECT_TRUE(caller.Call(targetId, [] { return true; }));

  SetEvent(release->handle);
  EXPECT_TRUE(testwin::WaitUntil([&] { return !HasAbandonedCall(targetId); }, 5000));
}

TEST(DeadlineCaller, HandlesMessagesSentToTheWaitingThread) {
  // A job that sends to a window of the waiting thread finishes only if the
  // waiting thread handles sent messages, as SendMessage itself does.
  testwin::OwnWindow own;
  testwin::OwnWindow::ResetAppMessages();
  const DeadlineCaller caller(5000);
  const HWND frame = own.Frame();
  const double start = testwin::NowSeconds();
  EXPECT_TRUE(caller.Call(kSomeThreadId, [frame] {
    SendMessageW(frame, WM_APP, 0, 0);
    return true;
  }));
  EXPECT_LT(testwin::NowSeconds() - start, 2.0);
  EXPECT_EQ(testwin::OwnWindow::AppMessagesReceived(), 1);
}

}  // namespace
}  // namespace velmora32
