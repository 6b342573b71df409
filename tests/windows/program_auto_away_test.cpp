// Auto-away in the program's test build, whose minute of idle time is a
// second: chosen with the keys, started by the system's real last-input
// time, ended by real input; the lock through the message Windows sends.
#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <string>
#include <vector>

#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

class ProgramAutoAwayTest : public ProgramTest {
 protected:
  const wchar_t* ProgramExe() const override { return L"TarnwickShortMinute.exe"; }

  bool ChooseAutoAway(WORD entryKey) {
    return ChooseFromAutoAwayMenu(main_, entryKey, program_->ProcessId());
  }

  // Auto-away's period after five idle "minutes" (seconds): its two lines.
  void WaitForIdleStart() {
    EXPECT_EQ(NewLines(2), (Lines{IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)}))
        << "no period after five idle seconds";
  }
  // The room's lines since the ones seen, once that many have come.
  Lines NewLines(size_t count) {
    client_->WaitForTranscript(seenLines_ + count, kLineTimeoutMs);
    const Lines all = client_->Transcript();
    Lines added(all.begin() + std::min(seenLines_, all.size()), all.end());
    seenLines_ = all.size();
    return added;
  }
  void MoveMouseBelowTheStrip() {
    RECT main = {};
    GetWindowRect(main_, &main);
    MoveMouse({main.left + 3, main.bottom + 40});
  }

  // The total line of a period that began at least `from` minutes away.
  bool IsTotalFrom(const std::wstring& line, int from) {
    for (int minutes = from; minutes < from + 30; ++minutes) {
      if (line == TotalTimeLine(std::to_wstring(minutes))) return true;
    }
    return false;
  }
};

// Five idle "minutes" of five seconds start the period; our own lines going
// out are no input of the user's (the quiet after them holds looks a second
// apart); a real mouse move ends it.
TEST_F(ProgramAutoAwayTest, IdleStartsThePeriodAndRealInputEndsIt) {
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + 2, kLineTimeoutMs))
      << "no period after five idle seconds";
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});

  RECT main = {};
  GetWindowRect(main_, &main);
  MoveMouse({main.left + 3, main.bottom + 40});
  ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + 2, kLineTimeoutMs)) << "the return unseen";
  const Lines lines = client_->Transcript();
  EXPECT_EQ(lines.at(seenLines_), IdleOffLine(kFirstHandle));
  EXPECT_TRUE(IsTotalFrom(lines.at(seenLines_ + 1), 5)) << testing::PrintToString(lines.back());
  seenLines_ += 2;
}

// The lock starts a period only while "when the screen locks" is checked,
// and the unlock ends it with the count from 0.
TEST_F(ProgramAutoAwayTest, TheLockStartsAPeriodOnlyWhileChecked) {
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  ExpectNewLines({});
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ASSERT_TRUE(ChooseAutoAway('W')) << "the submenu did not open and close";
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
}

// The user comes back, moves the mouse and a second later clicks STOP out of
// habit: the room hears "back" and the total once; START then shows the
// line after them is START's own.
TEST_F(ProgramAutoAwayTest, AStopClickedAsTheUserComesBackSaysBackOnce) {
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  WaitForIdleStart();
  Sleep(2500);  // away a while
  MoveMouseBelowTheStrip();
  Sleep(1000);  // the user's hand on its way to STOP
  ClickOnMain(places::kStop);
  ClickOnMain(places::kStart);
  const Lines lines = NewLines(4);
  ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], IdleOffLine(kFirstHandle));
  EXPECT_TRUE(IsTotalFrom(lines[1], 5)) << testing::PrintToString(lines[1]);
  EXPECT_EQ(lines[2], IdleOnLine(kFirstHandle));
  EXPECT_EQ(lines[3], ReasonLine(kFirstReason));
}

// Win+L is a key: pressed just before the lock, it is the locking, not the
// user's return; the period then ends with the unlock.
TEST_F(ProgramAutoAwayTest, TheKeyThatLocksIsNoReturn) {
  ASSERT_TRUE(ChooseAutoAway('W')) << "the submenu did not open and close";
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  WaitForIdleStart();
  Sleep(2500);  // the user leaves a while after the lines
  PressKey(VK_SHIFT);
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  Sleep(3000);  // away a few seconds: looks come and go
  ExpectNewLines({});
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  const Lines lines = NewLines(2);
  ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], IdleOffLine(kFirstHandle));
  EXPECT_TRUE(IsTotalFrom(lines[1], 5)) << testing::PrintToString(lines[1]);
}

// A lock longer than the threshold, ended by an unlock with no key (a face,
// a fingerprint): the next period starts five quiet seconds after the
// unlock, not at once with the lock as its count.
TEST_F(ProgramAutoAwayTest, AnUnlockWithNoKeyIsTheUsersPresence) {
  ASSERT_TRUE(ChooseAutoAway('W')) << "the submenu did not open and close";
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  Sleep(5000);  // locked longer than five idle "minutes"
  const DWORD unlockedAt = GetTickCount();
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  const Lines back = NewLines(2);
  EXPECT_EQ(back, (Lines{IdleOffLine(kFirstHandle), TotalTimeLine(L"0")}));
  const Lines again = NewLines(2);
  const DWORD secondsAfter = (GetTickCount() - unlockedAt) / 1000;
  EXPECT_EQ(again, (Lines{IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)}));
  EXPECT_GE(secondsAfter, 4u) << "away again before five quiet seconds had passed";
}

// The user comes back half a second after the reason line and then sits
// still: seen all the same.
TEST_F(ProgramAutoAwayTest, AReturnHalfASecondAfterTheReasonLineIsSeen) {
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  WaitForIdleStart();
  Sleep(500);  // the moment the user comes back
  MoveMouseBelowTheStrip();
  const Lines lines = NewLines(2);
  ASSERT_EQ(lines.size(), 2u) << "the return unseen";
  EXPECT_EQ(lines[0], IdleOffLine(kFirstHandle));
  EXPECT_TRUE(IsTotalFrom(lines[1], 5)) << testing::PrintToString(lines[1]);
}

}  // namespace
}  // namespace program_test
