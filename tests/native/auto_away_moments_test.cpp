// Auto-away in the moments users meet: the return met by a click on STOP,
// the key that locks the screen, a lock while lines go out, an unlock with no
// key, a sleep, an input stamp ahead of the tick count, a return right after
// our lines. Each case is a timed sequence of events and the lines the room
// must hear.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "auto_away_fixture.h"

namespace program_test {
namespace {

// Five idle minutes from the choice at kChosen: the period starts here.
constexpr double kS = kChosen + 5 * kMinute;
// Input at kS + 100.2 or .3 is seen at the look at kS + 100.6: looks go a
// second apart from the end of the tick's lines at kS + 60.6.
constexpr double kBack = kS + 100.6;
// With the lock watched, a return is taken once a lock could no longer claim it.
constexpr double kBackLockWatched = kBack + forms::AutoAway::kLockKeySeconds;

class Moments;

struct Moment {
  const char* name;
  bool lockWatched;  // "when the screen locks" checked besides the five minutes
  std::function<void(Moments&)> events;
  double until;
  std::vector<Said> expected;
  const wchar_t* counter;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class Moments : public AutoAwayFixture, public ::testing::WithParamInterface<Moment> {
 public:
  void Click(double at, int label) { ClickAt(at, label); }
  void Input(double at) { InputAt(at); }
  void Lock(double at, bool locked) { LockAt(at, locked); }
  void Sleep(double at, double seconds) {
    At(at, [this, seconds] { engine.Sleep(seconds); });
  }
  void Resume(double at) {
    At(at, [this] { form1().Resume(); });
  }
  void InputStamped(double at, double stamp) {
    At(at, [this, stamp] { engine.UserInputStamped(stamp); });
  }
  void EchoOurLines() { engine.ownLinesShowAsInput = true; }
  // The client answers the next messages to the chat box that much late.
  void SlowClient(double at, int messages, double seconds) {
    At(at, [this, messages, seconds] {
      windows.At(client.room().box).slowAnswers = messages;
      windows.At(client.room().box).answerDelaySeconds = seconds;
    });
  }
};

std::vector<Said> Ticks(double from, int first, int last) {
  std::vector<Said> said;
  for (int minute = first; minute <= last; ++minute) {
    said = said + Tick(from + (minute - first) * kMinute, std::to_wstring(minute));
  }
  return said;
}

TEST_P(Moments, TheRoomHearsOneStartAndOneEnd) {
  const Moment& m = GetParam();
  if (m.lockWatched) ChooseAt(kChosen - 1, kOnLock);
  ChooseAt(kChosen, kFive);
  m.events(*this);
  RunUntil(m.until);
  EXPECT_TRUE(SameLines(Lines(), m.expected, 1e-3));
  EXPECT_EQ(Counter(), m.counter);
}

INSTANTIATE_TEST_SUITE_P(
    AutoAway, Moments,
    ::testing::Values(
        // The user comes back and clicks STOP out of habit, as the back lines
        // go out or a moment after: one "back", one total.
        Moment{"StopClickedAsItSaysBack", false,
               [](Moments& t) {
                 t.Input(kS + 100.3);
                 t.Click(kS + 100.9, Form1::kStopLabel);
               },
               kS + 200, Started(kS) + Tick(kS + 60, L"6") + Stopped(kBack, L"6"), L"0"},
        Moment{"StopClickedRightAfterItSaidBack", false,
               [](Moments& t) {
                 t.Input(kS + 100.3);
                 t.Click(kS + 104, Form1::kStopLabel);
               },
               kS + 200, Started(kS) + Tick(kS + 60, L"6") + Stopped(kBack, L"6"), L"0"},
        // Long after, STOP on a quiet strip posts its lines as it always did.
        Moment{"StopClickedLongAfterStillPosts", false,
               [](Moments& t) {
                 t.Input(kS + 100.3);
                 t.Click(kS + 130, Form1::kStopLabel);
               },
               kS + 200,
               Started(kS) + Tick(kS + 60, L"6") + Stopped(kBack, L"6") + Stopped(kS + 130, L"0"),
               L"0"},
        // Win+L is a key: the lock that follows makes the period the lock's,
        // and only the unlock ends it.
        Moment{"TheKeyThatLocksIsNoReturn", true,
               [](Moments& t) {
                 t.Input(kS + 100.2);
                 t.Lock(kS + 101.8, true);
                 t.Lock(kS + 400, false);
               },
               kS + 500, Started(kS) + Ticks(kS + 60, 6, 11) + Stopped(kS + 400, L"11"), L"0"},
        // Input well before the lock is a return: back, then the lock's period.
        Moment{"AReturnThenALock", true,
               [](Moments& t) {
                 t.Input(kS + 100.2);
                 t.Lock(kS + 110, true);
                 t.Lock(kS + 200, false);
               },
               kS + 300,
               Started(kS) + Tick(kS + 60, L"6") + Stopped(kBackLockWatched, L"6") + Started(kS + 110) +
                   Tick(kS + 170, L"1") + Stopped(kS + 200, L"1"),
               L"0"},
        // A lock that comes while auto-away says the user is back starts its
        // period after those lines.
        Moment{"ALockDuringTheBackLines", true,
               [](Moments& t) {
                 t.Input(kS + 100.2);
                 t.Lock(kBackLockWatched + 0.3, true);
                 t.Lock(kS + 200, false);
               },
               kS + 300,
               Started(kS) + Tick(kS + 60, L"6") + Stopped(kBackLockWatched, L"6") +
                   Started(kBackLockWatched + 1.2) + Tick(kBackLockWatched + 60.6, L"1") + Stopped(kS + 200, L"1"),
               L"0"},
        // And one during a clicked STOP's lines: the total is the ending
        // period's, the lock's period follows whole.
        Moment{"ALockDuringAClickedStopsLines", true,
               [](Moments& t) {
                 t.Click(kChosen + 20, Form1::kStartLabel);
                 t.Click(kChosen + 100, Form1::kStopLabel);
                 t.Lock(kChosen + 100.3, true);
                 t.Lock(kChosen + 200, false);
               },
               kChosen + 300,
               Started(kChosen + 20) + Tick(kChosen + 80, L"1") + Stopped(kChosen + 100, L"1") +
                   Started(kChosen + 101.2) + Tick(kChosen + 160.6, L"1") + Stopped(kChosen + 200, L"1"),
               L"0"},
        // A face or a fingerprint unlocks with no key: the unlock is the
        // user's presence, and five quiet minutes from it make the next period.
        Moment{"AnUnlockWithNoKey", true,
               [](Moments& t) {
                 t.Lock(kChosen + 20, true);
                 t.Lock(kChosen + 950, false);
               },
               kChosen + 950 + 5 * kMinute + 10,
               Started(kChosen + 20) + Ticks(kChosen + 80, 1, 15) + Stopped(kChosen + 950, L"15") +
                   Started(kChosen + 950 + 5 * kMinute),
               L"5"},
        // Three hours asleep are no time away: the overdue wake-up comes
        // before the resume's notice, and five minutes from the notice make
        // the period.
        Moment{"HoursAsleep", false,
               [](Moments& t) {
                 t.Sleep(kChosen + 60, 3 * 3600);
                 t.Resume(kChosen + 60 + 3 * 3600 + 0.5);
               },
               kChosen + 60 + 3 * 3600 + 5 * kMinute + 10,
               Started(kChosen + 60 + 3 * 3600 + 0.5 + 5 * kMinute), L"5"},
        // A period through a sleep: the overdue tick counts one minute, none
        // is replayed, and the sleep does not end the period.
        Moment{"APeriodThroughASleep", false,
               [](Moments& t) {
                 t.Sleep(kS + 90, 2 * 3600);
                 t.Resume(kS + 90 + 2 * 3600 + 0.5);
               },
               kS + 90 + 2 * 3600 + 70,
               Started(kS) + Tick(kS + 60, L"6") + Tick(kS + 90 + 2 * 3600, L"7") +
                   Tick(kS + 150 + 2 * 3600, L"8"),
               L"8"},
        // An input stamped a moment ahead of the tick count is input now,
        // not 49 days ago.
        Moment{"AnInputStampAheadOfNow", false,
               [](Moments& t) {
                 t.InputStamped(kChosen + 50, kChosen + 50.016);
               },
               kChosen + 50 + 5 * kMinute + 10, Started(kChosen + 50.016 + 5 * kMinute), L"5"},
        // A Wine counts our lines as input; the user who comes back half a
        // second after the reason line is seen all the same.
        Moment{"AReturnHalfASecondAfterTheReasonLine", false,
               [](Moments& t) {
                 t.EchoOurLines();
                 t.Input(kS + 0.6 + 0.5);
               },
               kS + 200, Started(kS) + Stopped(kS + 1.6, L"5"), L"0"},
        // A return seen while a slow tick's lines go out (between the tick's
        // line and its reason, which the client takes two seconds over) is
        // kept, though the reason's own echo comes after it: back once the
        // tick is out.
        Moment{"AReturnDuringASlowTick", false,
               [](Moments& t) {
                 t.EchoOurLines();
                 t.SlowClient(kS + 60.2, 1, 2);
                 t.Input(kS + 60.3);
               },
               kS + 200,
               Started(kS) + std::vector<Said>{{kS + 60, TickLine(L"enter handle", L"6")},
                                               {kS + 62.6, ReasonLine(L"away")}} +
                   Stopped(kS + 63.2, L"6"),
               L"0"}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
