// The text boxes' font at the form's DPI, in a process that is DPI aware as
// the program is, with the desktop at each DPI in turn (a Wine prefix each):
// Windows makes the stock GUI font for the DPI the user signed in with, so
// the box's font must be made for the form's.
#include <gtest/gtest.h>

#include <cstring>

#include "form_layouts.h"
#include "program_places.h"
#include "win32_forms_engine.h"

namespace forms_test {
namespace {

using win_test::DesktopDpi;

// The text boxes' font is made for the form's DPI, 96 included: a box moved
// to a 100 % monitor would otherwise keep a font too tall for it. At the DPI
// of the sign-in the font is the stock font's twin, pixel for pixel.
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
}  // namespace forms_test
