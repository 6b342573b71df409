// The automation module and the courier with the real adapter against the
// simulated chat client in another process. The test's thread plays the
// user interface: it posts lines and waits for them with its events running.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "chat_courier.h"
#include "client_process.h"
#include "own_window.h"
#include "velmora32.h"
#include "wait.h"
#include "win32_chat_courier.h"
#include "win32_event_pump.h"
#include "win32_window_system.h"
#include "window_lookup.h"

namespace velmora32 {
namespace {

using win_test::ClientOptions;
using win_test::ClientProcess;
using win_test::NowSeconds;
using win_test::OwnWindow;
using Lines = std::vector<std::wstring>;

constexpr DWORD kArrivalTimeoutMs = 30000;
// The quiet after the last line that shows no further line follows: a line
// that does not come gives nothing to wait for.
constexpr DWORD kQuietMs = 500;
// A client that takes longer than this to answer a message hangs.
constexpr DWORD kAnswerMs = 200;
// The user interface's wait for one line, with room for a busy machine.
constexpr double kPostBoundSeconds = kCourierWaitSeconds + 2.0;

// The courier and a user-interface thread's pump that wakes on its progress.
struct Courier {
  Win32ChatCourier courier;
  Win32EventPump events;
  Courier() { events.SetWakeEvent(courier.ProgressEvent()); }

  // Posts and returns how long the user interface waited.
  double Post(const std::wstring& line) {
    const double start = NowSeconds();
    PostChatLine(courier, events, line);
    return NowSeconds() - start;
  }
  bool WaitUntilIdle(double seconds) {
    WaitForCourier(courier, events, seconds);
    return courier.Idle();
  }
};

// The room as this adapter sees it: found, with the half-typed text in place.
void WaitForRoom(const ClientOptions& options = {}) {
  Win32WindowSystem windows;
  const bool ready = win_test::WaitUntil(
      [&] {
        const WindowHandle box = FindChatInput(windows);
        return box != 0 && ReadText(windows, box) == options.pending;
      },
      kArrivalTimeoutMs);
  ASSERT_TRUE(ready) << "the simulated room did not get ready";
}


std::wstring InputBoxText(const ClientProcess& client) {
  Win32WindowSystem windows;
  return ReadText(windows, ToWindowHandle(client.InputBox()));
}

TEST(ChatClient, FindsTheRoomAndItsInputBoxBelowOtherChildren) {
  for (const int extraChildren : {0, 3}) {
    ClientOptions options;
    options.extraChildren = extraChildren;
    ClientProcess client(options);
    WaitForRoom(options);
    Win32WindowSystem windows;
    ASSERT_FALSE(client.Rooms().empty());
    EXPECT_EQ(FindChatRoom(windows), ToWindowHandle(client.Rooms()[0]));
    EXPECT_EQ(FindChatInput(windows), ToWindowHandle(client.InputBox()));
  }
}

TEST(ChatClient, NoRoomMeansNothingFoundAndNothingSent) {
  ClientOptions options;
  options.rooms = 0;
  ClientProcess client(options);
  Win32WindowSystem windows;
  EXPECT_EQ(FindChatRoom(windows), 0u);
  EXPECT_EQ(FindChatInput(windows), 0u);
  Courier c;
  EXPECT_LT(c.Post(L"nobody hears this"), kPostBoundSeconds);
  EXPECT_TRUE(c.courier.Idle());
  Sleep(kQuietMs);
  EXPECT_TRUE(client.Transcript().empty());
}

// Lines posted at once, without waiting, go out once each and in order.
TEST(ChatClient, LinesArriveOnceEachInOrderWhateverEntersTheBoxNeeds) {
  for (const int enters : {1, 2, 3}) {
    ClientOptions options;
    options.enters = enters;
    options.pending = L"half typ\u00E9d";
    ClientProcess client(options);
    WaitForRoom(options);
    Courier c;
    const Lines lines = {L"<b>first</b> line", L"second caf\u00E9 \u20AC", L"third"};
    for (const std::wstring& line : lines) c.courier.Post(line);
    ASSERT_TRUE(c.WaitUntilIdle(kArrivalTimeoutMs / 1000.0)) << "enters " << enters;
    ASSERT_TRUE(client.WaitForTranscript(lines.size(), kArrivalTimeoutMs)) << enters;
    Sleep(kQuietMs);
    EXPECT_EQ(client.Transcript(), lines) << "enters " << enters;
    EXPECT_EQ(InputBoxText(client), L"half typ\u00E9d") << "enters " << enters;
  }
}

// A client slow to answer its first message: the user interface stops waiting after
// its bound, answering its own window meanwhile, and the line still arrives
// once, with the half-typed text put back by the same job.
TEST(ChatClient, ASlowClientGetsTheLineOnceAndTheTextBack) {
  ClientOptions options;
  options.slowFirstMs = 4000;
  options.pending = L"mine";
  ClientProcess client(options);
  // Only found, not read: the first read would take the slow answer.
  Win32WindowSystem windows;
  ASSERT_TRUE(win_test::WaitUntil([&] { return FindChatInput(windows) != 0; }, kArrivalTimeoutMs));
  OwnWindow own;
  OwnWindow::ResetAppMessages();
  PostMessageW(own.Frame(), WM_APP, 0, 0);
  Courier c;
  const double waited = c.Post(L"slow one");
  EXPECT_GE(waited, kCourierWaitSeconds - 0.1) << "the client answered too soon to show anything";
  EXPECT_LT(waited, kPostBoundSeconds);
  EXPECT_EQ(OwnWindow::AppMessagesReceived(), 1) << "the wait ran the window's messages";
  c.Post(L"next one");
  ASSERT_TRUE(c.WaitUntilIdle(kArrivalTimeoutMs / 1000.0));
  ASSERT_TRUE(client.WaitForTranscript(2, kArrivalTimeoutMs));
  Sleep(kQuietMs);
  EXPECT_EQ(client.Transcript(), (Lines{L"slow one", L"next one"}));
  EXPECT_EQ(InputBoxText(client), L"mine");
}

// A hang inside the second line: lines posted meanwhile wait their turn.
TEST(ChatClient, LinesPostedDuringAHangFollowItInOrder) {
  ClientOptions options;
  options.hangSeconds = 8;
  options.hangAfterLines = 1;
  options.pending = L"draft";
  ClientProcess client(options);
  WaitForRoom(options);
  Courier c;
  const Lines lines = {L"before", L"hung", L"queued 1", L"queued 2"};
  for (const std::wstring& line : lines) EXPECT_LT(c.Post(line), kPostBoundSeconds);
  ASSERT_TRUE(c.WaitUntilIdle(kArrivalTimeoutMs / 1000.0));
  ASSERT_TRUE(client.WaitForTranscript(lines.size(), kArrivalTimeoutMs));
  Sleep(kQuietMs);
  EXPECT_EQ(client.Transcript(), lines);
  EXPECT_EQ(InputBoxText(client), L"draft");
}

// The client ends while lines wait behind its hang: they find no room and the
// courier goes on; a client started later gets the next line.
TEST(ChatClient, AClientKilledWithLinesWaitingLeavesTheCourierWorking) {
  {
    ClientOptions options;
    options.hangSeconds = 60;
    ClientProcess client(options);
    WaitForRoom(options);
    Courier c;
    for (const wchar_t* line : {L"hung", L"waiting 1", L"waiting 2"}) c.courier.Post(line);
    // The client stops answering once the courier's Enter reaches it.
    ASSERT_TRUE(win_test::WaitUntil(
        [&] { return !win_test::AnswersWithin(client.Frame(), kAnswerMs); }, kArrivalTimeoutMs));
    client.Kill();
    EXPECT_TRUE(c.WaitUntilIdle(kArrivalTimeoutMs / 1000.0));
    EXPECT_TRUE(client.Transcript().empty());

    ClientProcess restarted;
    WaitForRoom();
    c.Post(L"after the restart");
    ASSERT_TRUE(restarted.WaitForTranscript(1, kArrivalTimeoutMs));
    EXPECT_EQ(restarted.Transcript(), Lines{L"after the restart"});
  }
}

TEST(ChatClient, ABoxThatNeverEmptiesIsGivenUpOnAndRestored) {
  ClientOptions options;
  options.enters = 0;
  options.pending = L"mine";
  ClientProcess client(options);
  WaitForRoom(options);
  Courier c;
  const double start = NowSeconds();
  c.courier.Post(L"never taken");
  ASSERT_TRUE(c.WaitUntilIdle(kArrivalTimeoutMs / 1000.0));
  EXPECT_GE(NowSeconds() - start, kEnterGiveUpSeconds);
  EXPECT_TRUE(client.Transcript().empty());
  EXPECT_EQ(InputBoxText(client), L"mine");
}

TEST(ChatClient, HugeAndForeignLinesDoNoHarm) {
  ClientProcess client;
  WaitForRoom();
  Courier c;
  for (const std::wstring& line : {std::wstring(1000000, L'x'), std::wstring(L"\u4E2D \u0416 ok"),
                                   std::wstring(L"intact after")}) {
    c.courier.Post(line);
  }
  // A million characters into another process's rich edit and out again
  // take over 30 s on a busy machine; the bound only catches a hang.
  constexpr DWORD kHugeLineTimeoutMs = 180000;
  ASSERT_TRUE(c.WaitUntilIdle(kHugeLineTimeoutMs / 1000.0));
  ASSERT_TRUE(win_test::WaitUntil(
      [&] { return !client.Transcript().empty() && client.Transcript().back() == L"intact after"; },
      kHugeLineTimeoutMs));
  const Lines transcript = client.Transcript();
  ASSERT_GE(transcript.size(), 2u);
  // The code page has neither character: each goes as one "?".
  EXPECT_EQ(transcript[transcript.size() - 2], L"? ? ok");
  // Whatever the box kept of the huge line is x's, taken at most once.
  EXPECT_LE(transcript.size(), 3u);
  if (transcript.size() == 3) {
    EXPECT_EQ(transcript[0].find_first_not_of(L'x'), std::wstring::npos);
  }
}

TEST(ChatClient, ReadsTheScreenNameFromTheWelcomeWindow) {
  struct Case {
    std::optional<std::wstring> screenName;
    std::optional<std::wstring> welcomeTitle;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"TarnWick", std::nullopt, L"TarnWick"},
      {std::nullopt, L"Welcome, Zo\u00EB Q!", L"Zo\u00EB Q"},
      {std::nullopt, L"Welcome, NoBang", L"NoBang"},
      {std::nullopt, L"Hello there", L""},
  };
  for (const Case& c : cases) {
    ClientOptions options;
    options.screenName = c.screenName;
    options.welcomeTitle = c.welcomeTitle;
    ClientProcess client(options);
    Win32WindowSystem windows;
    EXPECT_EQ(ReadScreenName(windows), c.expected);
  }
}

}  // namespace
}  // namespace velmora32
