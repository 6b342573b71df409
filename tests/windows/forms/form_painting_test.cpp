// What forms look like on screen: picture, back colour and label text,
// read back from the window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ios>
#include <string>

#include "resource_ids.h"
#include "forms_test_fixture.h"

namespace forms_test {
namespace {

// --- Painting ---------------------------------------------------------------

int CountNotBlack(const forms_test::Screenshot& shot, RECT area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += shot.At(x, y) != 0;
  }
  return count;
}

unsigned SystemColorRgb(int index) {
  const COLORREF color = GetSysColor(index);
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// Suites named for what they check, each on the FormsTest fixture.
using FormPainting = FormsTest;

TEST_F(FormPainting, PictureIsDrawnUnscaledOverTheBackColour) {
  FormDesign design = Design(400, 250);
  design.backColorRgb = 0xFF0000;
  design.pictureId = IDR_MAIN_PICTURE;  // 318 x 204, grey lines on rows 0-1 and 23-24
  auto form = ShowForm(design);
  const auto shot = forms_test::TakeSnapshot(Hwnd(*form));
  EXPECT_TRUE(IsMidGrey(shot.At(100, 0))) << std::hex << shot.At(100, 0);
  EXPECT_TRUE(IsMidGrey(shot.At(100, 23))) << std::hex << shot.At(100, 23);
  EXPECT_EQ(shot.At(330, 10), 0xFF0000u);
  EXPECT_EQ(shot.At(100, 220), 0xFF0000u);
}

// On black, every lit pixel is label text.
TEST_F(FormPainting, LabelsWrapAtWordsAndAreCutAtTheirBottom) {
  const std::wstring caption = L"one two three four five six";
  FormDesign design = Design(200, 100);
  design.labels.push_back({caption, PixelRect(10, 10, 60, 20), nullptr, nullptr});   // one line
  design.labels.push_back({caption, PixelRect(110, 10, 60, 80), nullptr, nullptr});  // all lines
  auto form = ShowForm(design);
  const HWND window = Hwnd(*form);
  auto shot = forms_test::TakeSnapshot(window);

  EXPECT_GT(CountNotBlack(shot, {10, 10, 70, 30}), 0);
  EXPECT_EQ(CountNotBlack(shot, {10, 30, 70, 100}), 0) << "wrapped lines below the box";
  EXPECT_GT(CountNotBlack(shot, {110, 32, 170, 90}), 0) << "no second line";
  EXPECT_EQ(CountNotBlack(shot, {170, 0, 200, 100}), 0) << "text right of the box";
  bool hasTextColour = false;
  for (unsigned pixel : shot.pixels) hasTextColour |= pixel == SystemColorRgb(COLOR_HIGHLIGHTTEXT);
  EXPECT_TRUE(hasTextColour);

  form->SetLabelCaption(0, L"");
  EXPECT_EQ(form->LabelCaption(0), L"");
  RECT dirty = {};
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_TRUE(dirty.left <= 10 && dirty.top <= 10 && dirty.right >= 70 && dirty.bottom >= 30);
  PumpFor(0.1);
  shot = forms_test::TakeSnapshot(window);
  EXPECT_EQ(CountNotBlack(shot, {10, 10, 70, 30}), 0);
  EXPECT_GT(CountNotBlack(shot, {110, 10, 170, 30}), 0);
}

int CountOfColour(const forms_test::Screenshot& shot, RECT area, unsigned rgb) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += shot.At(x, y) == rgb;
  }
  return count;
}

// The main window's look: labels in the text colour over the picture, which
// shows around them; a caption too long for its box is cut at its right
// and bottom edges; the text box shows its text. Saved for a human to look at too.
TEST_F(FormPainting, LabelsAndTheTextBoxShowOverThePicture) {
  FormDesign design = Design(227, 46, L"Tarnwick idle");
  design.pictureId = IDR_MAIN_PICTURE;
  design.labels.push_back({L"Tarnwick idle", PixelRect(6, 3, 150, 20), nullptr, nullptr});
  design.labels.push_back({L"FILE", PixelRect(6, 26, 40, 18), [] {}, nullptr});
  design.labels.push_back({L"START", PixelRect(50, 26, 60, 18), [] {}, nullptr});
  design.labels.push_back({L"12 minutes and a long tail", PixelRect(115, 26, 70, 18), nullptr,
                           nullptr});
  design.textBoxes.push_back({L"text box", PixelRect(160, 3, 60, 20)});
  auto form = ShowForm(design);
  const auto shot = forms_test::TakeSnapshot(Hwnd(*form));
  const std::wstring path = forms_test::ScreenshotPath(L"forms_win32_main.bmp");
  EXPECT_TRUE(forms_test::SaveBmp(shot, path));

  const unsigned text = SystemColorRgb(COLOR_HIGHLIGHTTEXT);
  for (const RECT& label : {RECT{6, 3, 156, 23}, RECT{6, 26, 46, 44}, RECT{50, 26, 110, 44},
                            RECT{115, 26, 185, 44}}) {
    EXPECT_GT(CountOfColour(shot, label, text), 0) << "no text in the label at " << label.left
                                                   << "," << label.top;
  }
  // The picture's grey lines, on rows 0-1 and 23-24, between and beside the labels.
  for (const POINT at : {POINT{3, 0}, POINT{100, 1}, POINT{3, 23}, POINT{112, 24}, POINT{200, 24}}) {
    EXPECT_TRUE(IsMidGrey(shot.At(at.x, at.y))) << at.x << "," << at.y << ": " << std::hex
                                                << shot.At(at.x, at.y);
  }
  EXPECT_EQ(CountOfColour(shot, {185, 26, 227, 46}, text), 0) << "the long caption runs on";
  EXPECT_EQ(CountOfColour(shot, {115, 44, 185, 46}, text), 0) << "wrapped lines below its box";
  const RECT box = {162, 5, 218, 21};  // inside the sunken border
  EXPECT_GT(CountOfColour(shot, box, SystemColorRgb(COLOR_WINDOW)), 0) << "no text box";
  EXPECT_GT(CountOfColour(shot, box, SystemColorRgb(COLOR_WINDOWTEXT)), 0) << "no text in the box";
}

}  // namespace
}  // namespace forms_test
