// Tarnwick's forms at the desktop's DPI. Each run has a Wine prefix of its
// own set to one DPI (scripts/with-wine.sh --dpi, TARNWICK_DPI names it): the
// forms are the size their twips say, every label's text is whole in its box,
// and clicks and drags land where the labels show.
#include <cstdlib>
#include <string>
#include <vector>

#include "form_layouts.h"
#include "label_font.h"
#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

// The saved 96-DPI strip for the system the test runs on: one per major
// version of Wine ("main_window_96dpi_wine8.bmp"), none elsewhere.
std::string ReferenceStripFileName() {
  using WineGetVersion = const char*(__cdecl*)();
  const auto wineGetVersion = reinterpret_cast<WineGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  if (wineGetVersion == nullptr) return std::string();
  const std::string version = wineGetVersion();
  return "main_window_96dpi_wine" + version.substr(0, version.find('.')) + ".bmp";
}

struct DpiCase {
  int dpi;
  SIZE mainPx;
  SIZE handleDialogPx;
  SIZE reasonDialogPx;
};

// The client sizes in pixels: 3405 x 690, 1110 x 780 and 3330 x 315 twips,
// halves rounded up.
constexpr DpiCase kDpiCases[] = {
    {96, {227, 46}, {74, 52}, {222, 21}},
    {120, {284, 58}, {93, 65}, {278, 26}},
    {144, {341, 69}, {111, 78}, {333, 32}},
    {192, {454, 92}, {148, 104}, {444, 42}},
};

// Each form's labels with the captions they show.
const FormLabels kMainLabels = {
    {L"Tarnwick idle by-Vondrel", L"FILE", L"START", L"0", L"STOP"},
    {places::kTitleStrip.rect, places::kFile.rect, places::kStart.rect, places::kCounter.rect,
     places::kStop.rect}};
const FormLabels kHandleLabels = {{L"OK?"}, {places::kHandleOk.rect}};
const FormLabels kReasonLabels = {{L"set reason", L"OK?"},
                                  {places::kReasonTitle.rect, places::kReasonOk.rect}};

// A capture can catch the form while something passes over it (the menu
// closing as a dialog opens): the judgement is made again, a few times,
// before its faults count.
void ExpectLabelsWhole(HWND form, const FormLabels& labels, int dpi) {
  constexpr int kAttempts = 3;
  std::vector<std::string> faults;
  for (int i = 0; i < kAttempts; ++i) {
    faults = LabelFaults(form, labels, dpi);
    if (faults.empty()) return;
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

class ProgramDpiTest : public ProgramTest {
 protected:
  void SetUp() override {
    const char* wanted = std::getenv("TARNWICK_DPI");
    const int dpi = wanted ? std::atoi(wanted) : DesktopDpi();
    ASSERT_EQ(DesktopDpi(), dpi) << "the prefix's LogPixels did not take";
    for (const DpiCase& c : kDpiCases) {
      if (c.dpi == dpi) case_ = &c;
    }
    ASSERT_NE(case_, nullptr) << "no case for " << dpi << " DPI";
    ProgramTest::SetUp();
  }

  // The dialog that opens from that file menu entry, checked for its size.
  HWND OpenDialog(FileMenuEntry entry, SIZE expectedPx) {
    ChooseWithKeys(entry);
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
          for (HWND form : VisibleForms(program_->ProcessId())) {
            if (form != main_) dialog = form;
          }
          return dialog != nullptr;
        },
        kWindowTimeoutMs);
    if (!dialog) return nullptr;
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, expectedPx.cx);
    EXPECT_EQ(client.cy, expectedPx.cy);
    return dialog;
  }

  // OK? hides the dialog and brings the main window back.
  void ClickOk(HWND dialog, const Place& ok) {
    ClickPlace(dialog, ok);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) && !IsWindowVisible(dialog); },
                          kWindowTimeoutMs))
        << "OK? did not close the dialog";
  }

  // Presses at that client point and drags; true once the window has
  // followed the pointer and the drag has ended. A press that comes while the
  // window still takes in the end of an earlier drag can be lost under a busy
  // Wine: when nothing moved and no drag runs, the drag is made again.
  bool Drags(const Place& place) {
    constexpr int kAttempts = 3;
    RECT before = {};
    GetWindowRect(main_, &before);
    const auto windowIs = [&](LONG dx, LONG dy) {
      RECT now = {};
      GetWindowRect(main_, &now);
      return now.left == before.left + dx && now.top == before.top + dy && !InMoveOrSizeLoop(main_);
    };
    const POINT from = OnMain(place.CentrePx(case_->dpi));
    for (int i = 0; i < kAttempts; ++i) {
      DragMouse(from, {from.x + 40, from.y + 30});
      if (WaitUntil([&] { return windowIs(40, 30); }, kWindowTimeoutMs / kAttempts)) return true;
      if (!windowIs(0, 0) || !AnswersWithin(main_, kWindowTimeoutMs)) break;
    }
    return WaitUntil([&] { return windowIs(40, 30); }, kWindowTimeoutMs);
  }

  const DpiCase* case_ = nullptr;
};

TEST_F(ProgramDpiTest, FormsAreTheirTwipsSizeAndTheirLabelsWholeAndWhereTheyShow) {
  const int dpi = case_->dpi;
  const SIZE main = ClientSize(main_);
  EXPECT_EQ(main.cx, case_->mainPx.cx);
  EXPECT_EQ(main.cy, case_->mainPx.cy);

  // Each label's text is whole in its box, as the program drew it.
  ExpectLabelsWhole(main_, kMainLabels, dpi);

  // Real clicks at the labels' centres.
  ASSERT_NE(OpenFileMenu(), nullptr) << "FILE did not open the menu";
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs));
  ClickPlace(main_, places::kStart);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  ClickPlace(main_, places::kStop);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
  EXPECT_TRUE(Drags(places::kTitleStrip)) << "a press on the title strip did not drag";
  EXPECT_TRUE(Drags(places::kCounter)) << "a press on the counter did not drag";

  const HWND handle = OpenDialog(FileMenuEntry::kSetHandle, case_->handleDialogPx);
  ASSERT_NE(handle, nullptr) << "no handle dialog";
  ExpectLabelsWhole(handle, kHandleLabels, dpi);
  ClickOk(handle, places::kHandleOk);
  const HWND reason = OpenDialog(FileMenuEntry::kSetReason, case_->reasonDialogPx);
  ASSERT_NE(reason, nullptr) << "no reason dialog";
  ExpectLabelsWhole(reason, kReasonLabels, dpi);
  ClickOk(reason, places::kReasonOk);
}

// At 96 DPI, pixel for pixel the strip it always was (saved from the build
// before the forms scaled). Text is drawn by the system's font engine, so each
// system the strip is compared on has its own saved picture; on a system with
// none the comparison is skipped, and the strip this system draws is saved to
// be kept beside the others once it is known to be the strip of that build.
TEST_F(ProgramDpiTest, At96DpiTheStripIsThePictureItAlwaysWas) {
  if (case_->dpi != forms::kDefaultDpi) GTEST_SKIP() << "compared at 96 DPI only";
  const std::string reference = ReferenceStripFileName();
  const char* data = std::getenv("TARNWICK_TEST_DATA");
  ASSERT_NE(data, nullptr) << "TARNWICK_TEST_DATA is not set";
  const std::string path = std::string(data) + "/" + reference;
  const std::wstring saved = ScreenshotPath(L"main_window_96dpi_actual.bmp");
  Screenshot expected;
  if (reference.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Taken once two captures in a row agree: the strip may still be painting.
    Screenshot shot;
    CaptureSettled(main_, &shot, kWindowTimeoutMs);
    SaveBmp(shot, saved);
    GTEST_SKIP() << "no saved strip for this system ("
                 << (reference.empty() ? "not Wine" : reference) << "); this system's is in "
                 << std::string(saved.begin(), saved.end());
  }
  ASSERT_TRUE(LoadBmp(std::wstring(path.begin(), path.end()), &expected)) << path;
  // The strip may still be painting as it shows.
  Screenshot shot;
  const bool same = WaitUntil(
      [&] {
        shot = CaptureClient(main_);
        return shot.widthPx == expected.widthPx && shot.pixels == expected.pixels;
      },
      kWindowTimeoutMs);
  if (!same) {
    SaveBmp(shot, saved);
    ADD_FAILURE() << "the strip looks different from " << reference << ": see "
                  << std::string(saved.begin(), saved.end());
  }
}

}  // namespace
}  // namespace program_test
