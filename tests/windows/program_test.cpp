// Tarnwick.exe end to end: start-up, its look, START and STOP, the minute
// tick and dragging, all through real input.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <ios>
#include <ostream>
#include <string>
#include <utility>

#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

// These tests run at 96 DPI; the other DPIs are program_dpi_test's.
constexpr SIZE kMainClientPx = ClientSizePx(ProgramForm::kMain, forms::kDefaultDpi);

// Seconds of the day from a raw transcript line "HH:MM:SS.mmm<TAB>...".
double TakenAtSeconds(const std::wstring& rawLine) {
  int hours = 0, minutes = 0, seconds = 0, ms = 0;
  swscanf(rawLine.c_str(), L"%d:%d:%d.%d", &hours, &minutes, &seconds, &ms);
  return hours * 3600 + minutes * 60 + seconds + ms / 1000.0;
}

double SecondsBetweenLines(const win_test::ClientProcess& client, size_t first, size_t second) {
  const Lines raw = client.TranscriptRawLines();
  if (second >= raw.size()) return -1;
  return TakenAtSeconds(raw[second]) - TakenAtSeconds(raw[first]);
}

// Suites named for what they check, each on the ProgramTest fixture.
using StartUp = ProgramTest;
using MainWindowLook = ProgramTest;
using IdlePeriod = ProgramTest;

TEST_F(StartUp, AnnouncesTheLoginThenShowsTheMainWindowCentredOnTop) {
  EXPECT_EQ(linesWhenShown_, (Lines{BannerLine(), LoginLine(kFirstHandle, kScreenName)}));
  EXPECT_GE(SecondsBetweenLines(*client_, 0, 1), 0.55) << "no pause between the lines";

  const LONG style = GetWindowLongW(main_, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(main_, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_CAPTION, 0) << std::hex << style;
  EXPECT_NE(exStyle & WS_EX_TOPMOST, 0) << std::hex << exStyle;
  const SIZE client = ClientSize(main_);
  EXPECT_EQ(client.cx, kMainClientPx.cx);
  EXPECT_EQ(client.cy, kMainClientPx.cy);
  RECT window = {};
  GetWindowRect(main_, &window);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR(window.left + window.right, screenWidth, 2) << "left " << window.left;
  EXPECT_NEAR(window.top + window.bottom, screenHeight, 2) << "top " << window.top;
  ExpectNewLines({});
}

TEST_F(MainWindowLook, ShowsThePictureAndTheFiveLabels) {
  MoveMouse({5, 5});  // the pointer off the window
  ASSERT_TRUE(WaitUntil(
      [] {
        POINT pointer = {};
        return GetCursorPos(&pointer) && pointer.x == 5 && pointer.y == 5;
      },
      kWindowTimeoutMs));
  // The picture once drawn and holding still: the title strip's text shows,
  // and two captures a moment apart are alike (a busy machine paints late).
  Screenshot shot;
  EXPECT_TRUE(CaptureSettled(main_, &shot, kWindowTimeoutMs, [](const Screenshot& now) {
    return CountPixels(now, places::kTitleStrip.BoxPx(), IsTextColour) >= 8;
  })) << "the window was not drawn";
  EXPECT_TRUE(SaveBmp(shot, ScreenshotPath(L"program_main.bmp")));
  ASSERT_EQ(shot.widthPx, kMainClientPx.cx);
  ASSERT_EQ(shot.heightPx, kMainClientPx.cy);

  const int area = shot.widthPx * shot.heightPx;
  EXPECT_GT(CountPixels(shot, {0, 0, shot.widthPx, shot.heightPx}, IsDark), area / 2);
  // The picture's grey line, bare right of the title strip.
  EXPECT_EQ(CountPixels(shot, {202, 23, 227, 25}, IsMidGrey), 2 * 25);
  EXPECT_EQ(CountPixels(shot, {202, 3, 227, 22}, IsTextColour), 0) << "text colour with no label";

  struct LabelBox {
    const char* name;
    RECT boxPx;
  };
  const LabelBox labels[] = {{"title strip", places::kTitleStrip.BoxPx()},
                             {"FILE", places::kFile.BoxPx()},
                             {"START", places::kStart.BoxPx()},
                             {"counter", places::kCounter.BoxPx()},
                             {"STOP", places::kStop.BoxPx()}};
  for (const LabelBox& label : labels) {
    EXPECT_GE(CountPixels(shot, label.boxPx, IsTextColour), 8) << label.name << " shows no text";
  }
}

TEST_F(IdlePeriod, StartAndStopEachPostTwoLinesWithAPause) {
  ClickOnMain(places::kStart);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  const double pauseSeconds = SecondsBetweenLines(*client_, 2, 3);
  EXPECT_GE(pauseSeconds, 0.55);
  EXPECT_LE(pauseSeconds, 5.0);

  ClickOnMain(places::kStop);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
  EXPECT_TRUE(IsWindowVisible(main_));
}

// One real minute of the program as it ships: the tick, then STOP posts the
// total and resets the counter. A suite of its own, as it mostly waits: the
// test command runs it beside the rest (ctest's program_minute_test).
using IdlePeriodOfARealMinute = ProgramTest;

TEST_F(IdlePeriodOfARealMinute, TicksOnceThenStopTotalsAndResets) {
  constexpr DWORD kMinuteTimeoutMs = 75000;
  ClickOnMain(places::kStart);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  ASSERT_TRUE(client_->WaitForTranscript(6, kMinuteTimeoutMs)) << "no tick within 75 s";
  const double tickAfterSeconds = SecondsBetweenLines(*client_, 2, 4);
  EXPECT_GE(tickAfterSeconds, 58.0);
  EXPECT_LE(tickAfterSeconds, 70.0);
  ExpectNewLines({TickLine(kFirstHandle, L"1"), ReasonLine(kFirstReason)});

  ClickOnMain(places::kStop);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"1")});
  ClickOnMain(places::kStop);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
}

// --- Dragging ---------------------------------------------------------------

struct DragCase {
  const char* name;
  POINT pressAt;
  Button button;
  bool moves;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramDragTest : public ProgramTest, public ::testing::WithParamInterface<DragCase> {};

// Whichever button drags, the drag ends when that button comes up: the window
// stays where the pointer left it and no longer follows the pointer.
TEST_P(ProgramDragTest, APressOffTheClickLabelsDragsTheWindowUntilItsButtonComesUp) {
  constexpr POINT kDistancePx = {40, 30};
  constexpr POINT kOnwardPx = {50, 40};
  RECT before = {};
  GetWindowRect(main_, &before);
  const POINT from = OnMain(GetParam().pressAt);
  const POINT to = {from.x + kDistancePx.x, from.y + kDistancePx.y};
  DragMouse(from, to, GetParam().button);
  const POINT expected = GetParam().moves ? kDistancePx : POINT{0, 0};
  RECT after = {};
  // A drag has ended once its loop is over and the window stands where the
  // pointer left it; a press that does not drag is given a moment to show
  // that nothing moves.
  WaitUntil(
      [&] {
        GetWindowRect(main_, &after);
        return !InMoveOrSizeLoop(main_) && std::abs(after.left - before.left - expected.x) <= 2 &&
               std::abs(after.top - before.top - expected.y) <= 2;
      },
      GetParam().moves ? kWindowTimeoutMs : 300);
  ASSERT_FALSE(InMoveOrSizeLoop(main_)) << "the drag goes on after its button came up";
  GetWindowRect(main_, &after);
  EXPECT_NEAR(after.left - before.left, expected.x, 2);
  EXPECT_NEAR(after.top - before.top, expected.y, 2);

  MoveMouse({to.x + kOnwardPx.x, to.y + kOnwardPx.y});
  RECT later = after;
  WaitUntil(
      [&] {
        GetWindowRect(main_, &later);
        return !EqualRect(&later, &after);
      },
      500);
  EXPECT_EQ(later.left, after.left) << "the window follows the pointer after the drag";
  EXPECT_EQ(later.top, after.top);
  // A press on START released elsewhere is no click.
  ExpectNewLines({});
}

INSTANTIATE_TEST_SUITE_P(
    PressPlaces, ProgramDragTest,
    ::testing::Values(
        DragCase{"TitleStrip", places::kTitleStrip.CentrePx(), Button::kLeft, true},
        DragCase{"Background", {10, 10}, Button::kLeft, true},
        DragCase{"CounterWithRightButton", places::kCounter.CentrePx(), Button::kRight, true},
        DragCase{"BackgroundWithSideButton", {10, 10}, Button::kSide, true},
        DragCase{"Start", places::kStart.CentrePx(), Button::kLeft, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
