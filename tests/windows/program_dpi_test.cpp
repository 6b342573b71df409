// Tarnwick's forms at the desktop's DPI. Each run has a Wine prefix of its
// own set to one DPI (scripts/with-wine.sh --dpi, TARNWICK_DPI names it): the
// forms are the size their twips say, every label's text is whole in its box,
// and clicks and drags land where the labels show.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "form_layouts.h"
#include "form_painting.h"
#include "program_test_fixture.h"
#include "scoped_gdi.h"
#include "win32_forms_engine.h"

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

// Each form's labels with the captions they show; the counter is measured
// after a long day too.
struct FormLabels {
  std::vector<std::wstring> captions;
  std::vector<forms::TwipsRect> boxes;
};

const FormLabels kFormLabels[] = {
    {{L"Tarnwick idle by-Vondrel", L"FILE", L"START", L"0", L"STOP", L"1440"},
     {places::kTitleStrip.rect, places::kFile.rect, places::kStart.rect, places::kCounter.rect,
      places::kStop.rect, places::kCounter.rect}},
    {{L"OK?"}, {places::kHandleOk.rect}},
    {{L"set reason", L"OK?"}, {places::kReasonTitle.rect, places::kReasonOk.rect}},
};

int FontHeightPx(HFONT font) {
  LOGFONTW logFont = {};
  GetObjectW(font, sizeof(logFont), &logFont);
  return logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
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

  // Each label's text, in its form's label font at this DPI and laid out as
  // the labels draw it, fits its box; the font is 12 point or at most a tenth
  // smaller.
  HDC screen = GetDC(nullptr);
  for (const FormLabels& form : kFormLabels) {
    forms::GdiObject<HFONT> font(forms::CreateFittedLabelFont(dpi, form.captions, form.boxes));
    EXPECT_GE(FontHeightPx(font.Get()) * 10, MulDiv(12, dpi, 72) * 9) << form.captions[0];
    const HGDIOBJ old = SelectObject(screen, font.Get());
    for (size_t i = 0; i < form.captions.size(); ++i) {
      const forms::PixelBox box = forms::TwipsToPixels(form.boxes[i], dpi);
      const std::string name(form.captions[i].begin(), form.captions[i].end());
      RECT text = {0, 0, box.right - box.left, 0};
      DrawTextW(screen, form.captions[i].c_str(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
      EXPECT_LE(text.right, box.right - box.left) << name << ": too wide";
      EXPECT_LE(text.bottom, box.bottom - box.top) << name << ": cut at the bottom";
    }
    SelectObject(screen, old);
  }
  ReleaseDC(nullptr, screen);

  if (dpi == forms::kDefaultDpi) {
    // Pixel for pixel the strip it always was (saved from the build before
    // the forms scaled). Text is drawn by the system's font engine, so each
    // system the strip is compared on has its own saved picture.
    const std::string reference = ReferenceStripFileName();
    const char* data = std::getenv("TARNWICK_TEST_DATA");
    ASSERT_NE(data, nullptr) << "TARNWICK_TEST_DATA is not set";
    const std::string path = std::string(data) + "/" + reference;
    Screenshot expected;
    if (reference.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      // The strip as this system draws it, to be kept beside the others once
      // it is known to be the strip of the build before the forms scaled.
      const std::wstring saved = ScreenshotPath(L"main_window_96dpi_actual.bmp");
      // Taken once two captures in a row agree: the strip may still be painting.
      Screenshot shot = CaptureClient(main_);
      WaitUntil(
          [&] {
            const Screenshot again = CaptureClient(main_);
            const bool settled = again.pixels == shot.pixels;
            shot = again;
            return settled;
          },
          kWindowTimeoutMs);
      SaveBmp(shot, saved);
      std::printf("no saved strip for this system (%s): the 96-DPI picture is not compared; "
                  "this system's is in %ls\n",
                  reference.empty() ? "not Wine" : reference.c_str(), saved.c_str());
    } else {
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
        const std::wstring saved = ScreenshotPath(L"main_window_96dpi_actual.bmp");
        SaveBmp(shot, saved);
        ADD_FAILURE() << "the strip looks different from " << reference << ": see "
                      << std::string(saved.begin(), saved.end());
      }
    }
  }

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
  ClickOk(handle, places::kHandleOk);
  const HWND reason = OpenDialog(FileMenuEntry::kSetReason, case_->reasonDialogPx);
  ASSERT_NE(reason, nullptr) << "no reason dialog";
  ClickOk(reason, places::kReasonOk);
}

// The text boxes' font is made for the form's DPI, 96 included: Windows makes
// the stock GUI font for the DPI the user signed in with (this prefix's), so
// a box moved to a 100 % monitor would keep a font too tall for it. At the
// DPI of the sign-in the font is the stock font's twin, pixel for pixel.
TEST(TextBoxFontTest, IsMadeForTheDpiTheFormIsAt) {
  forms::Win32FormsEngine engine;
  forms::FormDesign design;
  design.title = L"Text box font";
  design.clientWidthTwips = forms::layout::handle_dialog::kWidth;
  design.clientHeightTwips = forms::layout::handle_dialog::kHeight;
  design.textBoxes.push_back({L"enter handle", forms::layout::handle_dialog::kText});
  auto form = engine.CreateForm(design);
  ASSERT_TRUE(form);
  const HWND window = velmora32::ToHwnd(form->Handle());
  const HWND box = FindWindowExW(window, nullptr, L"EDIT", nullptr);
  ASSERT_NE(box, nullptr);
  LOGFONTW stock = {};
  ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock));

  for (const int dpi : {96, 120, 144, 192, DesktopDpi()}) {
    SCOPED_TRACE(dpi);
    RECT suggested = {100, 100, 200, 200};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    LOGFONTW font = {};
    const auto used = reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0));
    ASSERT_TRUE(used && GetObjectW(used, sizeof(font), &font));
    EXPECT_EQ(font.lfHeight, -MulDiv(8, dpi, 72)) << "not 8 point at " << dpi << " DPI";
    EXPECT_STREQ(font.lfFaceName, stock.lfFaceName);
    if (dpi == forms::kDefaultDpi && DesktopDpi() == forms::kDefaultDpi) {
      EXPECT_EQ(std::memcmp(&font, &stock, sizeof(font)), 0) << "not the stock font's twin";
    }
  }
}

}  // namespace
}  // namespace program_test
