// A form moved to a monitor with another DPI (WM_DPICHANGED, sent here as the
// system sends it: Wine gives every monitor the same DPI): it takes the
// suggested place, converts its twips again and repaints; back at 96 DPI it
// is what it was, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms_test_fixture.h"
#include "resource_ids.h"

namespace forms_test {
namespace {

// The client size and the label's and the text box's boxes at a DPI.
struct DpiCase {
  int dpi;
  SIZE clientPx;
  RECT labelPx;
  RECT textBoxPx;
};

// Suites named for what they check, each on the FormsTest fixture.
using FormDpi = FormsTest;

TEST_F(FormDpi, ADpiChangeTakesTheSuggestedPlaceAndConvertsTheTwipsAgain) {
  std::vector<std::string> events;
  FormDesign design = Design(227, 46);
  design.pictureId = IDR_MAIN_PICTURE;
  design.labels.push_back({L"START", {720, 360, 855, 255}, [&] { events.push_back("click"); },
                           nullptr});
  design.textBoxes.push_back({L"text", {1680, 45, 1455, 285}});
  auto form = ShowForm(design);
  const HWND window = Hwnd(*form);
  const HWND textBox = FindWindowExW(window, nullptr, L"EDIT", nullptr);
  ASSERT_NE(textBox, nullptr);
  const Screenshot before = TakeSnapshot(window);

  const DpiCase kCases[] = {
      {144, {341, 69}, {72, 36, 158, 62}, {168, 5, 314, 33}},
      {120, {284, 58}, {60, 30, 131, 51}, {140, 4, 261, 28}},
      {192, {454, 92}, {96, 48, 210, 82}, {224, 6, 418, 44}},
      {96, {227, 46}, {48, 24, 105, 41}, {112, 3, 209, 22}},
  };
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    RECT suggested = {40 + c.dpi, 50, 40 + c.dpi + 10, 60};  // the size is the form's own
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT placed = WindowRect(window);
    EXPECT_EQ(placed.left, suggested.left);
    EXPECT_EQ(placed.top, suggested.top);
    const SIZE client = win_test::ClientSize(window);
    EXPECT_EQ(client.cx, c.clientPx.cx);
    EXPECT_EQ(client.cy, c.clientPx.cy);
    RECT box = {};
    GetWindowRect(textBox, &box);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(box.left, c.textBoxPx.left);
    EXPECT_EQ(box.top, c.textBoxPx.top);
    EXPECT_EQ(box.right, c.textBoxPx.right);
    EXPECT_EQ(box.bottom, c.textBoxPx.bottom);
    if (c.dpi == 192) {
      // The picture's grey line on its rows 23 and 24 is twice as thick and
      // twice as low; the row between its lines stays dark.
      PumpFor(kInputSettleSeconds);
      const Screenshot shot = TakeSnapshot(window);
      EXPECT_TRUE(IsMidGrey(shot.At(200, 47))) << std::hex << shot.At(200, 47);
      EXPECT_TRUE(IsMidGrey(shot.At(200, 48))) << std::hex << shot.At(200, 48);
      EXPECT_FALSE(IsMidGrey(shot.At(200, 24))) << std::hex << shot.At(200, 24);
    }

    // The label clicks where it now shows, and not where it showed at 96 DPI.
    events.clear();
    const POINT centre = {(c.labelPx.left + c.labelPx.right) / 2,
                          (c.labelPx.top + c.labelPx.bottom) / 2};
    Click(ScreenPoint(window, centre.x, centre.y));
    EXPECT_TRUE(PumpUntil([&] { return !events.empty(); })) << "no click at its centre";
    if (c.dpi >= 144) {
      Click(ScreenPoint(window, 50, 26));  // inside its 96-DPI box, above its box now
      PumpFor(kInputSettleSeconds);
      EXPECT_EQ(events.size(), 1u) << "a click outside the label clicked it";
    }
  }
  PumpFor(kInputSettleSeconds);
  const Screenshot after = TakeSnapshot(window);
  EXPECT_TRUE(after.pixels == before.pixels) << "back at 96 DPI the form looks different";
}

}  // namespace
}  // namespace forms_test
