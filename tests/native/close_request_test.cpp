// Requests to close a form (Alt+F4) and the end of the Windows session, on the
// simulated desktop: where each one is routed and what the room sees.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form4.h"
#include "program_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;
using forms::Form1;
using forms::Form2;
using forms::Form3;

constexpr double kAt = 10;  // the close request or the session's end
constexpr wchar_t kTypedHandle[] = L"Zed9";
constexpr wchar_t kTypedReason[] = L"lunch";

class CloseRequest;

struct CloseCase {
  const char* name;
  std::function<void(CloseRequest&)> input;  // events up to the request
  std::vector<Said> expected;                // the lines after start-up
  bool ended;
  const wchar_t* handle = L"enter handle";  // the dialogs' texts afterwards
  const wchar_t* reason = L"away";
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseRequest : public ProgramFixture, public ::testing::WithParamInterface<CloseCase> {
 public:
  void Close(double at, std::function<sim::SimForm&(CloseRequest&)> form) {
    At(at, [this, form] { form(*this).RequestClose(); });
  }
  void EndSession(double at) {
    At(at, [this] { engine.EndSession(); });
  }
  void Choose(double at, const std::wstring& entry) { ChooseAt(at, entry); }
  void Click(double at, int label) { ClickAt(at, label); }
  void Type(double at, std::function<sim::SimForm&(CloseRequest&)> form, std::wstring text) {
    At(at, [this, form, text] { form(*this).Type(0, text); });
  }
  sim::SimForm& Main() { return form1(); }
  sim::SimForm& HandleDialog() { return form2(); }
  sim::SimForm& ReasonDialog() { return form3(); }
  sim::SimForm& MenuForm() { return *engine.FormWithTitle(L"Form4"); }
};

TEST_P(CloseRequest, GoesToTheFormsOwnHandler) {
  const CloseCase& c = GetParam();
  StartProgram();
  client.ClearTranscript();
  c.input(*this);
  RunUntil(kAt + 120);
  EXPECT_TRUE(SameLines(Lines(), c.expected));
  EXPECT_EQ(engine.ended, c.ended);
  if (c.ended) return;
  EXPECT_TRUE(form1().Visible());
  EXPECT_FALSE(form2().Visible());
  EXPECT_FALSE(form3().Visible());
  EXPECT_EQ(form2().TextBoxText(Form2::kHandleBox), c.handle);
  EXPECT_EQ(form3().TextBoxText(Form3::kReasonBox), c.reason);
}

const std::vector<Said> kExitLines = {{kAt, BannerLine()},
                                      {kAt + 0.6, LogoutLine(L"enter handle", L"Kit Ren")}};

INSTANTIATE_TEST_SUITE_P(
    Forms, CloseRequest,
    ::testing::Values(
        CloseCase{"MainWindowRunsTheExitCommand",
                  [](CloseRequest& t) { t.Close(kAt, &CloseRequest::Main); }, kExitLines, true},
        // Alt+F4 held down repeats; the exit does not start again in its pause.
        CloseCase{"MainWindowAgainDuringTheExit",
                  [](CloseRequest& t) {
                    t.Close(kAt, &CloseRequest::Main);
                    t.Close(kAt + 0.3, &CloseRequest::Main);
                  },
                  kExitLines, true},
        CloseCase{"HandleDialogIsItsOk",
                  [](CloseRequest& t) {
                    t.Choose(kAt - 5, L"&set handle");
                    t.Type(kAt - 4, &CloseRequest::HandleDialog, kTypedHandle);
                    t.Close(kAt, &CloseRequest::HandleDialog);
                  },
                  {}, false, kTypedHandle},
        CloseCase{"ReasonDialogIsItsOk",
                  [](CloseRequest& t) {
                    t.Choose(kAt - 5, L"&set reason");
                    t.Type(kAt - 4, &CloseRequest::ReasonDialog, kTypedReason);
                    t.Close(kAt, &CloseRequest::ReasonDialog);
                  },
                  {}, false, L"enter handle", kTypedReason},
        CloseCase{"MenuFormRefuses",
                  [](CloseRequest& t) {
                    t.Choose(kAt - 5, L"");  // opens and closes the menu: its form is loaded
                    t.Close(kAt, &CloseRequest::MenuForm);
                  },
                  {}, false},
        // The session's end cuts a START short between its two lines.
        CloseCase{"SessionEndPostsNothingMore",
                  [](CloseRequest& t) {
                    t.Click(kAt, Form1::kStartLabel);
                    t.EndSession(kAt + 0.3);
                  },
                  {{kAt, IdleOnLine(L"enter handle")}}, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
