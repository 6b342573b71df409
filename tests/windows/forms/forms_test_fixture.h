// The shared fixture of the forms tests: an engine, designs in pixels and
// waiting on the message queue.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms_test_support.h"
#include "win32_forms_engine.h"

namespace forms_test {

using forms::FormDesign;
using forms::FormWindow;
using forms::TwipsRect;

constexpr int kTwips = forms::kTwipsPerPixel;
constexpr double kInputSettleSeconds = 0.3;
constexpr double kGenerousSeconds = 5.0;

inline TwipsRect PixelRect(int left, int top, int width, int height) {
  return {left * kTwips, top * kTwips, width * kTwips, height * kTwips};
}

inline FormDesign Design(int widthPx, int heightPx, const std::wstring& title = L"Test form") {
  FormDesign design;
  design.title = title;
  design.clientWidthTwips = widthPx * kTwips;
  design.clientHeightTwips = heightPx * kTwips;
  design.position = forms::FirstPosition::kCenterScreen;
  return design;
}

inline HWND Hwnd(FormWindow& form) { return velmora32::ToHwnd(form.Handle()); }

inline RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override { PumpFor(0.05); }  // leftovers of the previous test
  void PumpFor(double seconds) { forms_test::PumpFor(engine_, seconds); }
  bool PumpUntil(const std::function<bool()>& done, double seconds = kGenerousSeconds) {
    return forms_test::PumpUntil(engine_, done, seconds);
  }
  std::unique_ptr<FormWindow> ShowForm(const FormDesign& design) {
    auto form = engine_.CreateForm(design);
    form->Show();
    PumpFor(kInputSettleSeconds);
    return form;
  }

  forms::Win32FormsEngine engine_;
};

}  // namespace forms_test
