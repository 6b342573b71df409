// The automation module with the real adapter against the simulated chat
// client in another process.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_process.h"
#include "test_windows.h"
#include "velmora32.h"
#include "win32_event_pump.h"
#include "win32_window_system.h"

namespace velmora32 {
namespace {

using simclient::ClientOptions;
using simclient::ClientProcess;
using testwin::NowSeconds;
using Lines = std::vector<std::wstring>;

constexpr DWORD kArrivalTimeoutMs = 10000;
constexpr DWORD kSettleMs = 500;
// A send may wait out one deadline and then the Enter attempts.
constexpr double kSendBoundSeconds = 12.0;

// Sends and returns how long the send took.
double TimedSend(Win32WindowSystem& windows, Win32EventPump& events, const std::wstring& line) {
  const double start = NowSeconds();
  SendChatLine(windows, events, line);
  return NowSeconds() - start;
}

// The room as this adapter sees it: found, with the half-typed text in place.
void WaitForRoom(const ClientOptions& options = {}) {
  Win32WindowSystem windows;
  const bool ready = testwin::WaitUntil(
      [&] {
        const WindowHandle box = FindChatInput(windows);
        return box != 0 && ReadText(windows, box) == options.pending;
      },
      kArrivalTimeoutMs);
  ASSERT_TRUE(ready) << "the simulated room did not get ready";
}

DWORD InputBoxThread(const ClientProcess& client) {
  return GetWindowThreadProcessId(client.InputBox(), nullptr);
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
  Win32EventPump events;
  EXPECT_EQ(FindChatRoom(windows), 0u);
  EXPECT_EQ(FindChatInput(windows), 0u);
  EXPECT_LT(TimedSend(windows, events, L"nobody hears this"), 1.0);
  Sleep(kSettleMs);
  EXPECT_TRUE(client.Transcript().empty());
}

TEST(ChatClient, LinesArriveOnceEachInOrderWhateverEntersTheBoxNeeds) {
  for (const int enters : {1, 2, 3}) {
    ClientOptions options;
    options.enters = enters;
    ClientProcess client(options);
    WaitForRoom(options);
    Win32WindowSystem windows;
    Win32EventPump events;
    const Lines lines = {L"<b>first</b> line", L"second caf\u00E9 \u20AC", L"third"};
    for (const std::wstring& line : lines) SendChatLine(windows, events, line);
    ASSERT_TRUE(client.WaitForTranscript(lines.size(), kArrivalTimeoutMs)) << enters;
    Sleep(kSettleMs);
    EXPECT_EQ(client.Transcript(), lines) << "enters " << enters;
    EXPECT_EQ(ReadText(windows, ToWindowHandle(client.InputBox())), L"");
  }
}

TEST(ChatClient, HalfTypedTextIsPutBack) {
  ClientOptions options;
  options.pending = L"half typ\u00E9d";
  ClientProcess client(options);
  WaitForRoom(options);
  Win32WindowSystem windows;
  Win32EventPump events;
  SendChatLine(windows, events, L"announcement");
  ASSERT_TRUE(client.WaitForTranscript(1, kArrivalTimeoutMs));
  EXPECT_EQ(client.Transcript(), Lines{L"announcement"});
  EXPECT_EQ(ReadText(windows, ToWindowHandle(client.InputBox())), L"half typ\u00E9d");
}

TEST(ChatClient, AHungClientDoesNotFreezeTheCallerAndGetsTheLineOnce) {
  ClientOptions options;
  options.hangSeconds = 8;
  ClientProcess client(options);
  WaitForRoom(options);
  Win32WindowSystem windows;
  Win32EventPump events;
  EXPECT_LT(TimedSend(windows, events, L"during the hang"), kSendBoundSeconds);

  ASSERT_TRUE(client.WaitForTranscript(1, 20000));
  // Once the abandoned Enter is back, the client is asked again.
  const DWORD clientThread = InputBoxThread(client);
  ASSERT_TRUE(testwin::WaitUntil([&] { return !HasAbandonedCall(clientThread); }, 20000));
  EXPECT_LT(TimedSend(windows, events, L"after the hang"), kSendBoundSeconds);
  ASSERT_TRUE(client.WaitForTranscript(2, kArrivalTimeoutMs));
  Sleep(kSettleMs);
  EXPECT_EQ(client.Transcript(), (Lines{L"during the hang", L"after the hang"}));
}

TEST(ChatClient, ABoxThatNeverEmptiesIsGivenUpOnAndRestored) {
  ClientOptions options;
  options.enters = 0;
  options.pending = L"mine";
  ClientProcess client(options);
  WaitForRoom(options);
  Win32WindowSystem windows;
  Win32EventPump events;
  const double elapsed = TimedSend(windows, events, L"never taken");
  EXPECT_GE(elapsed, kEnterGiveUpSeconds);
  EXPECT_LT(elapsed, kSendBoundSeconds);
  EXPECT_TRUE(client.Transcript().empty());
  EXPECT_EQ(ReadText(windows, ToWindowHandle(client.InputBox())), L"mine");
}

TEST(ChatClient, HugeAndForeignLinesDoNoHarm) {
  ClientProcess client;
  WaitForRoom();
  Win32WindowSystem windows;
  Win32EventPump events;
  const DWORD clientThread = InputBoxThread(client);
  // On a loaded machine the huge line may outlast the deadline; the client is
  // asked again only once that call is back.
  const auto sendAndSettle = [&](const std::wstring& line) {
    EXPECT_LT(TimedSend(windows, events, line), kSendBoundSeconds);
    EXPECT_TRUE(testwin::WaitUntil([&] { return !HasAbandonedCall(clientThread); }, 30000));
  };
  sendAndSettle(std::wstring(1000000, L'x'));
  sendAndSettle(L"\u4E2D \u0416 ok");
  sendAndSettle(L"intact after");
  ASSERT_TRUE(testwin::WaitUntil(
      [&] { return !client.Transcript().empty() && client.Transcript().back() == L"intact after"; },
      kArrivalTimeoutMs));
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
