/*
 * Checks the main window through the whole program on the virtual clock. It covers the start-up
 * announcements and how the windows are stacked, the idle period's lines, counter and minute timer
 * after START and STOP clicks, running with no chat room, and which presses drag the window. The
 * parameterized IdlePeriod suite holds each case in a Scenario whose input schedules clicks
 * through the fixture. Ticks, Stopped, kStarted and operator+ build the expected timed lines, so
 * each case reads as a concatenation. Every post is followed by a 0.6 s pause, and the expected
 * times reflect it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "program_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;
using forms::Form1;

constexpr double kStart = 10;          // START is clicked at this time
// A period's first tick falls 60 s after START, at second 70.
constexpr double kTick = kStart + 60;  // the first minute tick

// Suites named for what they check; the fixture is the whole program.
using StartUp = ProgramFixture;
using NoChatRoom = ProgramFixture;
using MainWindowDrag = ProgramFixture;

TEST_F(StartUp, AnnouncesBeforeTheWindowShows) {
  bool visibleDuringLoad = true;
  // Sampled at 0.3, inside the pause after the banner, to catch the window still hidden while the
  // start-up lines post.
  At(0.3, [this, &visibleDuringLoad] { visibleDuringLoad = engine.forms().at(0)->Visible(); });
  StartProgram();
  EXPECT_TRUE(SameLines(Lines(), {
      {0.0, BannerLine()},
      {0.6, LoginLine(L"enter handle", L"Kit Ren")},
  }));
  EXPECT_FALSE(visibleDuringLoad);
  EXPECT_TRUE(form1().Visible());
  EXPECT_EQ(form1().LabelCaption(Form1::kCounterLabel), L"0");
  EXPECT_FALSE(form1().TimerEnabled(Form1::kMinuteTimer));
  // The handle dialog was loaded to read the handle, and stays hidden.
  ASSERT_EQ(engine.forms().size(), 2u);
  EXPECT_FALSE(engine.forms()[1]->Visible());
  EXPECT_EQ(form2().TextBoxText(forms::Form2::kHandleBox), L"enter handle");
  const auto& log = windows.Log();
  // The main window is made topmost before any other window call; the handle dialog, logged as
  // untitled2, is made topmost later.
  EXPECT_EQ(log.front(), "SetWindowPos(Form1, HWND_TOPMOST, SWP_NOMOVE|SWP_NOSIZE)");
  EXPECT_NE(std::find(log.begin(), log.end(), "SetWindowPos(untitled2, HWND_TOPMOST, SWP_NOMOVE|SWP_NOSIZE)"),
            log.end());
}

TEST_F(StartUp, WithoutAClientStillPausesAndShows) {
  // Without the client frame nothing is posted, but start-up still pauses and shows the window.
  windows.Destroy(client.frame());
  StartProgram();
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(form1().Visible());
}

struct Scenario {
  const char* name;
  std::function<void(ProgramFixture&)> input;  // events scheduled after start-up
  double runUntil;
  std::vector<Said> expected;
  // The counter label's caption and whether the minute timer runs, both checked once the clock
  // reaches runUntil.
  const wchar_t* counter;
  bool running;
};

// Lets gtest print a Scenario by its name when a case fails.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class IdlePeriod : public ProgramFixture, public ::testing::WithParamInterface<Scenario> {
 public:
  // The scenarios reach the fixture's helpers through these.
  void Click(double at, int label) { ClickAt(at, label); }
  // Scenario inputs receive a ProgramFixture& and cast it down to reach these public wrappers over
  // the scheduling helpers.
  void Input(double at, std::function<void()> input) { At(at, std::move(input)); }
};

std::vector<Said> Ticks(int from, int to, const std::wstring& handle = L"enter handle") {
  std::vector<Said> said;
  // Minute m ticks at kStart + 60m with count m, and its reason line follows 0.6 s later; Ticks(1,
  // 3) gives 70, 70.6, 130, 130.6, 190 and 190.6.
  for (int minute = from; minute <= to; ++minute) {
    const double at = kStart + 60.0 * minute;
    said.push_back({at, TickLine(handle, std::to_wstring(minute))});
    said.push_back({at + 0.6, ReasonLine(L"away")});
  }
  return said;
}

// Taking a by value lets sums chain without touching the shared constants.
std::vector<Said> operator+(std::vector<Said> a, const std::vector<Said>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Said> kStarted = {{kStart, IdleOnLine(L"enter handle")},
                                    {kStart + 0.6, ReasonLine(L"away")}};

std::vector<Said> Stopped(double at, const wchar_t* total) {
  return {{at, IdleOffLine(L"enter handle")}, {at + 0.6, TotalTimeLine(total)}};
}

TEST_P(IdlePeriod, LinesCounterAndTimerAfterTheClicks) {
  const Scenario& s = GetParam();
  StartProgram();
  client.ClearTranscript();
  s.input(*this);
  RunUntil(s.runUntil);
  EXPECT_TRUE(SameLines(Lines(), s.expected));
  EXPECT_EQ(form1().LabelCaption(Form1::kCounterLabel), s.counter);
  EXPECT_EQ(form1().TimerEnabled(Form1::kMinuteTimer), s.running);
}

auto Start = [](double at) {
  // The cast holds because TEST_P always passes the IdlePeriod itself.
  return [at](ProgramFixture& f) { static_cast<IdlePeriod&>(f).Click(at, Form1::kStartLabel); };
};

INSTANTIATE_TEST_SUITE_P(
    MainWindow, IdlePeriod,
    ::testing::Values(
        Scenario{"StartThenTenTicks", Start(kStart), kStart + 600 + 30, kStarted + Ticks(1, 10),
                 L"10", true},
        Scenario{"StopBeforeTheFirstTick",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   p.Click(kStart + 20, Form1::kStopLabel);
                 },
                 kTick + 120, kStarted + Stopped(kStart + 20, L"0"), L"0", false},
        Scenario{"StopAfterThreeTicks",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   // STOP at 210 follows the ticks at 70, 130 and 190, so the total is 3 and the
                   // counter resets to 0.
                   p.Click(kStart + 200, Form1::kStopLabel);
                 },
                 kStart + 400, kStarted + Ticks(1, 3) + Stopped(kStart + 200, L"3"), L"0", false},
        Scenario{"StopWithoutStart",
                 [](ProgramFixture& f) {
                   static_cast<IdlePeriod&>(f).Click(kStart, Form1::kStopLabel);
                 },
                 kStart + 200, Stopped(kStart, L"0"), L"0", false},
        Scenario{"StartTwiceKeepsTheMinute",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   // The second START at 40 posts its two lines but leaves the first tick at 70
                   // with count 1.
                   p.Click(kStart + 30, Form1::kStartLabel);
                 },
                 kTick + 1,
                 kStarted + std::vector<Said>{{kStart + 30, IdleOnLine(L"enter handle")},
                                              {kStart + 30.6, ReasonLine(L"away")}} + Ticks(1, 1),
                 L"1", true},
        // The STOP lands in the tick's pause: it waits for the tick's reason,
        // and the total counts the tick's minute.
        Scenario{"StopDuringATicksPause",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   // STOP at 70.3 waits for the reason at 70.6 and its pause, so it posts at 71.2.
                   p.Click(kTick + 0.3, Form1::kStopLabel);
                 },
                 kTick + 200,
                 kStarted + Ticks(1, 1) + Stopped(kTick + 1.2, L"1"),
                 L"0", false},
        // A second START whose pause holds the first tick: the tick follows
        // START's lines whole.
        Scenario{"TickDuringStartsPause",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   // The second START's reason lands at 70.4, pushing the tick's lines to 71.0 and
                   // 71.6.
                   p.Click(kTick - 0.2, Form1::kStartLabel);
                 },
                 kTick + 10,
                 kStarted + std::vector<Said>{{kTick - 0.2, IdleOnLine(L"enter handle")},
                                              {kTick + 0.4, ReasonLine(L"away")},
                                              {kTick + 1.0, TickLine(L"enter handle", L"1")},
                                              {kTick + 1.6, ReasonLine(L"away")}},
                 L"1", true},
        // A STOP pending when a tick begins waits for the tick's lines: no
        // minute is counted or posted after the end.
        Scenario{"StopInsideTheTicksFirstDispatch",
                 [](ProgramFixture& f) {
                   auto& p = static_cast<IdlePeriod&>(f);
                   p.Click(kStart, Form1::kStartLabel);
                   // Scheduled from within an event at 11, the STOP click falls at the same
                   // instant as the tick.
                   p.Input(kStart + 1, [&p] { p.Click(kTick, Form1::kStopLabel); });
                 },
                 kTick + 200,
                 kStarted + Ticks(1, 1) + Stopped(kTick + 1.2, L"1"),
                 L"0", false}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(NoChatRoom, TheCounterAndPausesRunAsUsual) {
  StartProgram();
  windows.Destroy(client.room().window);
  double startReturned = -1;
  At(kStart, [this, &startReturned] {
    form1().Click(Form1::kStartLabel);
    startReturned = engine.clock().Now();
  });
  RunUntil(kStart + 180 + 1);
  EXPECT_EQ(client.transcript().size(), 2u) << "only the start-up lines";
  // START still returns only after its 0.6 s pause even with nothing to post to, and the counter
  // reaches 3 by 191.
  EXPECT_DOUBLE_EQ(startReturned, kStart + 0.6);
  EXPECT_EQ(form1().LabelCaption(Form1::kCounterLabel), L"3");
}

TEST_F(MainWindowDrag, StartsFromTheBackgroundCounterAndTitleStripOnly) {
  StartProgram();
  const std::vector<std::string> drag = {"ReleaseCapture()", "WM_SYSCOMMAND(Form1, 0xF012)"};
  struct Press {
    int label;
    bool drags;
  };
  // Presses on the background, the counter and the title strip drag; presses on FILE, START and
  // STOP do not.
  const Press presses[] = {{-1, true},
                           {Form1::kCounterLabel, true},
                           {Form1::kTitleStrip, true},
                           {Form1::kFileLabel, false},
                           {Form1::kStartLabel, false},
                           {Form1::kStopLabel, false}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.label);
    windows.Log().clear();
    form1().MouseDown(p.label);
    EXPECT_EQ(windows.Log(), p.drags ? drag : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace program_test
