// Auto-away on the virtual clock: its choices, the threshold, the return,
// the lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auto_away_fixture.h"

namespace program_test {
namespace {

using AutoAway = AutoAwayFixture;

// Each choice: nothing before its minutes (input meanwhile moves them on),
// then START's lines with the handle and reason of that moment and the
// counter at the minutes idle.
TEST_F(AutoAway, TheThresholdReachedStartsAPeriodAsStartDoes) {
  struct Case {
    const wchar_t* entry;
    int minutes;
  };
  const Case cases[] = {{kFive, 5}, {L"after &15 minutes idle", 15}, {L"after &30 minutes idle", 30}};
  double chosen = kChosen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    client.ClearTranscript();
    ChooseAt(chosen, c.entry);
    const double typed = chosen + c.minutes * kMinute - 1;
    At(typed, [this] { form2().Type(forms::Form2::kHandleBox, L"Zed"); });
    const double due = typed + c.minutes * kMinute;
    RunUntil(due - 0.1);
    EXPECT_TRUE(Lines().empty());
    RunUntil(due + 30);
    EXPECT_TRUE(SameLines(Lines(), {{due, IdleOnLine(L"Zed")}, {due + 0.6, ReasonLine(L"away")}}));
    EXPECT_EQ(Counter(), std::to_wstring(c.minutes));
    EXPECT_TRUE(Running());
    // The user is back and stops it; the next choice starts from there.
    form1().Click(Form1::kStopLabel);
    form2().Type(forms::Form2::kHandleBox, L"enter handle");
    chosen = engine.clock().Now() + 5;
    RunUntil(chosen - 1);
  }
}

// Input ends the period auto-away started with STOP's lines within a second,
// the total counting the ticks; the next idle stretch starts one again.
TEST_F(AutoAway, InputEndsItsPeriodWithStopsLinesAndTheTotal) {
  ChooseAt(kChosen, kFive);
  const double started = kChosen + 5 * kMinute;
  InputAt(started + 2 * kMinute + 30);
  const double back = started + 2 * kMinute + 30;
  RunUntil(back + 5 * kMinute + 10);
  EXPECT_TRUE(SameLines(Lines(), Started(started) + Tick(started + kMinute, L"6") +
                                     Tick(started + 2 * kMinute, L"7") + Stopped(back + 0.5, L"7") +
                                     Started(back + 5 * kMinute),
                        0.5 + 1e-6))
      << "back within a look; again after five idle minutes";
  EXPECT_EQ(Counter(), L"5");
}

// Where the system counts our line reaching the client as input (Wine 10
// does), that echo is no return; the user's mouse move is, at the very
// moment of the echo or half a second after. Where no echo comes (Windows),
// input right after a line is the user's too.
TEST_F(AutoAway, OurLinesEchoIsNoReturnTheUserIs) {
  struct Case {
    const char* name;
    bool echo;
    double inputAfterReason;  // < 0: none
    bool back;
  };
  const Case cases[] = {{"the echo alone", true, -1, false},
                        {"a mouse move as the echo comes", true, 0.05, true},
                        {"input half a second after", true, 0.5, true},
                        {"no echo: input right after", false, 0.05, true}};
  double chosen = kChosen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ownLinesShowAsInput = c.echo;
    client.ClearTranscript();
    ChooseAt(chosen, kFive);
    const double started = chosen + 5 * kMinute;
    const double input = started + 0.6 + c.inputAfterReason;
    if (c.inputAfterReason >= 0) InputAt(input);
    RunUntil(started + kMinute + 10);
    if (c.back) {
      EXPECT_TRUE(SameLines(Lines(), Started(started) + Stopped(input + kLookSeconds, L"5"), kLookSeconds));
    } else {
      EXPECT_TRUE(SameLines(Lines(), Started(started) + Tick(started + kMinute, L"6")));
      form1().Click(Form1::kStopLabel);
    }
    chosen = engine.clock().Now() + 15;
    RunUntil(chosen - 1);
  }
}

bool SaysBack(const std::vector<Said>& lines) {
  for (const Said& said : lines) {
    if (said.line == IdleOffLine(L"enter handle")) return true;
  }
  return false;
}

// A period the user started with START ends only with STOP, also one that
// auto-away started before the click.
TEST_F(AutoAway, InputNeverEndsAPeriodTheUserStarted) {
  ChooseAt(kChosen, kFive);
  ClickAt(kChosen + 60, Form1::kStartLabel);
  InputAt(kChosen + 60 + 10 * kMinute);
  RunUntil(kChosen + 60 + 12 * kMinute);
  EXPECT_FALSE(SaysBack(Lines()));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(WakeTimerRuns()) << "nothing to wait for until STOP";

  const double stopped = engine.clock().Now();
  form1().Click(Form1::kStopLabel);
  client.ClearTranscript();
  const double autoStarted = stopped + 5 * kMinute;
  ClickAt(autoStarted + 0.8, Form1::kStartLabel);  // before auto-away's first look
  InputAt(autoStarted + 30);
  RunUntil(autoStarted + 100);
  ASSERT_GE(Lines().size(), 4u);
  EXPECT_TRUE(SameLines({Lines()[0], Lines()[1]}, Started(autoStarted)));
  EXPECT_FALSE(SaysBack(Lines()));
  EXPECT_TRUE(Running());
}

// Off, the program stays as it always was: no line, no timer, no watch on
// the lock, whatever the idle time or the session does.
TEST_F(AutoAway, OffPostsNothingAndNothingWakes) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> choices;
  };
  const Case cases[] = {{"as started", {}},
                        {"switched on and off again", {kFive, kOff, kOnLock, kOnLock}}};
  double at = kChosen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const wchar_t* choice : c.choices) ChooseAt(at += 1, choice);
    LockAt(at + 100, true);
    LockAt(at + 200, false);
    at += 3 * 3600;
    RunUntil(at);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(WakeTimerRuns());
    EXPECT_FALSE(form1().WatchingSessionLock());
  }
  form1().Click(Form1::kFileLabel);
  ASSERT_EQ(engine.lastMenu.size(), 9u);
  const forms::MenuEntry& autoAway = engine.lastMenu[6];
  EXPECT_EQ(autoAway.caption, L"a&uto away");
  std::vector<std::wstring> captions;
  std::vector<bool> checked;
  for (const forms::MenuEntry& entry : autoAway.submenu) {
    captions.push_back(entry.caption);
    checked.push_back(entry.checked);
  }
  EXPECT_EQ(captions, (std::vector<std::wstring>{kOff, kFive, kTen, L"after &15 minutes idle",
                                                 L"after &30 minutes idle", L"-", kOnLock}));
  EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false, false, false, false}));
}

// The lock starts a period counting from 0 and the unlock ends it; Windows is
// asked for the notifications only while the entry is checked.
TEST_F(AutoAway, TheLockAndUnlockPair) {
  ChooseAt(kChosen, kOnLock);
  RunUntil(kChosen + 1);
  EXPECT_TRUE(form1().WatchingSessionLock());
  EXPECT_FALSE(WakeTimerRuns()) << "the lock needs no timer";
  const double locked = kChosen + 20;
  LockAt(locked, true);
  InputAt(locked + 30);  // a key on the lock screen does not end it
  LockAt(locked + 90, false);
  RunUntil(locked + 200);
  EXPECT_TRUE(SameLines(Lines(), Started(locked) + Tick(locked + 60, L"1") + Stopped(locked + 90, L"1")));
  EXPECT_FALSE(Running());
  form1().Click(Form1::kFileLabel);
  EXPECT_TRUE(engine.lastMenu[6].submenu[6].checked);
  ChooseAt(locked + 300, kOnLock);
  RunUntil(locked + 301);
  EXPECT_FALSE(form1().WatchingSessionLock());
}

// A change of the choice while a period runs changes only what ends it.
TEST_F(AutoAway, AChoiceChangedDuringAPeriod) {
  ChooseAt(kChosen, kOnLock);
  ChooseAt(kChosen + 1, kFive);
  // Locked: the threshold changed, still only the unlock ends it.
  LockAt(kChosen + 10, true);
  ChooseAt(kChosen + 20, kTen);
  LockAt(kChosen + 30, false);
  // Idle ten minutes: switched off in the second before auto-away's first
  // look, the period stays until STOP.
  const double idleStart = kChosen + 30 + 10 * kMinute;
  InputAt(kChosen + 30);
  ChooseAt(idleStart + 0.7, kOff);
  InputAt(idleStart + 100);
  ClickAt(idleStart + 200, Form1::kStopLabel);
  RunUntil(idleStart + 300);
  EXPECT_TRUE(SameLines(Lines(), Started(kChosen + 10) + Stopped(kChosen + 30, L"0") +
                                     Started(idleStart) + Tick(idleStart + 60, L"11") +
                                     Tick(idleStart + 120, L"12") + Tick(idleStart + 180, L"13") +
                                     Stopped(idleStart + 200, L"13")));
  EXPECT_FALSE(WakeTimerRuns());
}

// The user returns while a minute tick is under way: the tick counts and
// posts its minute, then the period ends with that minute in the total; no
// tick line follows the return.
TEST_F(AutoAway, TheCounterWhenATickAndTheReturnMeet) {
  struct Case {
    const char* name;
    bool byLock;
  };
  for (const Case c : {Case{"input", false}, Case{"unlock", true}}) {
    SCOPED_TRACE(c.name);
    client.ClearTranscript();
    const double from = engine.clock().Now() + 1;
    double started = from;
    if (c.byLock) {
      ChooseAt(from, kOnLock);
      started = from + 10;
      LockAt(started, true);
      LockAt(started + kMinute + 0.3, false);  // in the tick's pause
    } else {
      ChooseAt(from, kFive);
      started = from + 5 * kMinute;
      // Input just before the tick, whose line the client takes two
      // seconds over: auto-away's looks fall inside the tick.
      At(started + kMinute - 0.05, [this] {
        engine.UserInput();
        windows.At(client.room().box).slowAnswers = 1;
        windows.At(client.room().box).answerDelaySeconds = 2;
      });
    }
    RunUntil(started + 3 * kMinute);
    const std::wstring minute = c.byLock ? L"1" : L"6";
    const std::vector<Said> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].line, TickLine(L"enter handle", minute));
    EXPECT_EQ(lines[3].line, ReasonLine(L"away"));
    EXPECT_EQ(lines[4].line, IdleOffLine(L"enter handle"));
    EXPECT_EQ(lines[5].line, TotalTimeLine(minute));
    EXPECT_LE(lines[4].at, lines[3].at + kLookSeconds + 1e-6);
    EXPECT_EQ(Counter(), L"0");
    EXPECT_FALSE(Running());
    ChooseAt(engine.clock().Now() + 1, c.byLock ? kOnLock : kOff);
    RunUntil(engine.clock().Now() + 2);
  }
}

}  // namespace
}  // namespace program_test
