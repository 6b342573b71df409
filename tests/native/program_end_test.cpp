// How the program ends, on the simulated desktop: after its logout line it
// posts nothing more, and a window Windows cannot make ends it with a message
// and a failure code instead of a crash.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;
using forms::Form1;

constexpr double kExitAt = 100;
// The box's next answer takes this long from just before the exit: the
// banner's 3 s wait runs out, and the logout line is posted at kExitAt + 3.6
// while the banner still waits. The final wait lasts until the queue drains.
constexpr double kSlowSeconds = 8;
constexpr double kLogoutPostedAt = kExitAt + 3 + 0.6;

const std::wstring kHandle = L"enter handle";

class ProgramEnd;

struct EndCase {
  const char* name;
  std::function<void(ProgramEnd&)> input;
  std::vector<Said> expected;  // every line from the exit on
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ProgramEnd : public ProgramFixture, public ::testing::WithParamInterface<EndCase> {
 public:
  void Click(double at, int label) { ClickAt(at, label); }
  void Choose(double at, const std::wstring& entry) { ChooseAt(at, entry); }
};

TEST_P(ProgramEnd, NothingAfterTheLogoutLine) {
  const EndCase& c = GetParam();
  StartProgram();
  c.input(*this);
  At(kExitAt - 1, [this] {
    client.ClearTranscript();
    windows.At(client.room().box).slowAnswers = 1;
    windows.At(client.room().box).answerDelaySeconds = kSlowSeconds;
  });
  ChooseAt(kExitAt, L"&exit");
  RunUntil(kExitAt + 300);
  EXPECT_TRUE(SameLines(Lines(), c.expected));
  EXPECT_TRUE(engine.ended);
  EXPECT_EQ(engine.exitCode, forms::kExitCodeOk);
}

const Said kBanner = {kExitAt + kSlowSeconds, BannerLine()};
const Said kLogout = {kExitAt + kSlowSeconds + 0.6, LogoutLine(kHandle, L"Kit Ren")};

INSTANTIATE_TEST_SUITE_P(
    Exit, ProgramEnd,
    ::testing::Values(
        EndCase{"TickInTheFinalWait",
                [](ProgramEnd& t) { t.Click(kLogoutPostedAt + 1 - 60, Form1::kStartLabel); },
                {kBanner, kLogout}},
        EndCase{"StopClickedInTheFinalWait",
                [](ProgramEnd& t) {
                  t.Click(kExitAt - 30, Form1::kStartLabel);
                  t.Click(kLogoutPostedAt + 1, Form1::kStopLabel);
                },
                {kBanner, kLogout}},
        EndCase{"ExitChosenAgainInTheFinalWait",
                [](ProgramEnd& t) { t.Choose(kLogoutPostedAt + 1, L"&exit"); },
                {kBanner, kLogout}},
        // Before the logout line is posted, a click runs as ever: STOP's two
        // lines, posted in the banner's wait, go out before the logout.
        EndCase{"StopClickedBeforeTheLogoutLine",
                [](ProgramEnd& t) {
                  t.Click(kExitAt - 30, Form1::kStartLabel);
                  t.Click(kExitAt + 1, Form1::kStopLabel);
                },
                {kBanner,
                 {kExitAt + kSlowSeconds + 0.6, IdleOffLine(kHandle)},
                 {kExitAt + kSlowSeconds + 1.2, TotalTimeLine(L"0")},
                 {kExitAt + kSlowSeconds + 1.8, LogoutLine(kHandle, L"Kit Ren")}}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Windows makes only the first so many forms; the next one the program needs
// ends it with a message that names the window, and exit code 1. The user
// reads the message for two minutes: meanwhile nothing runs behind it, not
// the minute timer of an idle period under way, not a click on the strip.
constexpr double kMessageReadSeconds = 120;

class UnmadeWindow;

struct UnmadeCase {
  const char* name;
  std::size_t formsMade;
  std::function<void(UnmadeWindow&)> input;
  const wchar_t* window;        // named in the message
  std::vector<Said> expected;   // every line
};

void PrintTo(const UnmadeCase& c, std::ostream* out) { *out << c.name; }

class UnmadeWindow : public ProgramFixture, public ::testing::WithParamInterface<UnmadeCase> {
 public:
  void Click(double at, int label) { ClickAt(at, label); }
  void Choose(double at, const std::wstring& entry) { ChooseAt(at, entry); }
};

TEST_P(UnmadeWindow, EndsWithOneMessageAndExitCodeOne) {
  const UnmadeCase& c = GetParam();
  engine.formsThatCanBeMade = c.formsMade;
  engine.failureReason = L"Not enough quota is available to process this command.";
  engine.messageBoxSeconds = kMessageReadSeconds;
  if (c.input) c.input(*this);
  try {
    forms.Start();
  } catch (const sim::ProcessEnded&) {
  }
  if (!engine.ended) RunUntil(300);
  EXPECT_TRUE(engine.ended);
  EXPECT_EQ(engine.exitCode, forms::kExitCodeFailed);
  ASSERT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_EQ(engine.messageBoxes[0].title, L"Tarnwick idle");
  EXPECT_NE(engine.messageBoxes[0].text.find(c.window), std::wstring::npos)
      << Narrow(engine.messageBoxes[0].text);
  // The system's reason follows what failed.
  EXPECT_NE(engine.messageBoxes[0].text.find(L".\n\nWindows says: Not enough quota is available to "
                                             L"process this command."),
            std::wstring::npos)
      << Narrow(engine.messageBoxes[0].text);
  EXPECT_TRUE(SameLines(Lines(), c.expected));
}

const std::vector<Said> kStartUp = {{0, BannerLine()}, {0.6, LoginLine(kHandle, L"Kit Ren")}};

std::vector<Said> StartUpAnd(std::vector<Said> more) {
  std::vector<Said> lines = kStartUp;
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UnmadeWindow,
    ::testing::Values(
        UnmadeCase{"MainWindow", 0, nullptr, L"main window", {}},
        // Start-up loads the handle dialog to read the handle.
        UnmadeCase{"HandleDialog", 1, nullptr, L"handle dialog", {{0, BannerLine()}}},
        UnmadeCase{"MenuForm", 2,
                   [](UnmadeWindow& t) { t.Choose(10, L"&about"); },  // FILE loads the menu form
                   L"file menu", kStartUp},
        // START loads the reason dialog for its second line; the minute tick
        // due behind the message would need it again, and STOP would post.
        UnmadeCase{"ReasonDialogWhileIdle", 2,
                   [](UnmadeWindow& t) {
                     t.Click(10, Form1::kStartLabel);
                     t.Click(40, Form1::kStopLabel);
                   },
                   L"reason dialog", StartUpAnd({{10, IdleOnLine(kHandle)}})},
        // An idle period runs when FILE fails: its ticks and a second FILE
        // behind the message do nothing.
        UnmadeCase{"MenuFormWhileIdle", 3,
                   [](UnmadeWindow& t) {
                     t.Click(5, Form1::kStartLabel);
                     t.Choose(10, L"&about");
                     t.Choose(30, L"&about");
                   },
                   L"file menu",
                   StartUpAnd({{5, IdleOnLine(kHandle)}, {5.6, ReasonLine(L"away")}})}),
    [](const ::testing::TestParamInfo<UnmadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
