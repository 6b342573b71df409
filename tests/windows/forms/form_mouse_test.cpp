// Mouse presses on forms with real input (SendInput under Wine): routing to
// labels and the form, nesting, and which presses drag the window.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "velmora32.h"
#include "forms_test_fixture.h"

namespace forms_test {
namespace {

// --- Mouse routing ----------------------------------------------------------

// Label 0 clicks, label 1 only reports presses, label 2 has no handler, and
// label 3 clicks and lies above part of label 1.
class MouseRoutingTest : public FormsTest {
 protected:
  static constexpr POINT kOnClickLabel = {30, 20};
  static constexpr POINT kOnDownLabel = {110, 20};
  static constexpr POINT kOnPlainLabel = {30, 60};
  static constexpr POINT kOnOverlap = {140, 40};
  static constexpr POINT kOnBackground = {90, 85};

  FormDesign RoutingDesign() {
    FormDesign design = Design(200, 100);
    design.onMouseDown = [this] { events_.push_back("form down"); };
    auto label = [&](const wchar_t* caption, TwipsRect rect) {
      design.labels.push_back({caption, rect, nullptr, nullptr});
      return &design.labels.back();
    };
    label(L"click", PixelRect(10, 10, 60, 20))->onClick = [this] { events_.push_back("click 0"); };
    label(L"down", PixelRect(100, 10, 60, 40))->onMouseDown = [this] {
      events_.push_back("down 1");
    };
    label(L"plain", PixelRect(10, 50, 60, 20));
    label(L"over", PixelRect(120, 30, 60, 30))->onClick = [this] { events_.push_back("click 3"); };
    return design;
  }

  // Presses at one client point and releases at another, with real input.
  void Press(HWND window, Button button, POINT pressAt, POINT releaseAt) {
    forms_test::MoveMouse(forms_test::ScreenPoint(window, pressAt.x, pressAt.y));
    PumpFor(0.05);
    forms_test::PressButton(button);
    PumpFor(0.05);
    forms_test::MoveMouse(forms_test::ScreenPoint(window, releaseAt.x, releaseAt.y));
    PumpFor(0.05);
    forms_test::ReleaseButton(button);
  }

  std::vector<std::string> events_;
};

struct RoutingCase {
  const char* name;
  Button button;
  POINT pressAt;
  POINT releaseAt;
  std::vector<std::string> expected;
};

// Only the left button clicks; a press of any button reaches the top label
// with a handler, else the form.
TEST_F(MouseRoutingTest, PressesGoToTheTopLabelWithAHandlerElseToTheForm) {
  const std::vector<RoutingCase> cases = {
      {"left on click label", Button::kLeft, kOnClickLabel, kOnClickLabel, {"click 0"}},
      {"right on click label", Button::kRight, kOnClickLabel, kOnClickLabel, {}},
      {"middle on click label", Button::kMiddle, kOnClickLabel, kOnClickLabel, {}},
      {"side on click label", Button::kSide, kOnClickLabel, kOnClickLabel, {}},
      {"click label released elsewhere", Button::kLeft, kOnClickLabel, kOnBackground, {}},
      {"released onto a click label", Button::kLeft, kOnBackground, kOnClickLabel, {"form down"}},
      {"right on mouse-down label", Button::kRight, kOnDownLabel, kOnDownLabel, {"down 1"}},
      {"label without handlers", Button::kLeft, kOnPlainLabel, kOnPlainLabel, {"form down"}},
      {"right on background", Button::kRight, kOnBackground, kOnBackground, {"form down"}},
      {"middle on background", Button::kMiddle, kOnBackground, kOnBackground, {"form down"}},
      {"side on background", Button::kSide, kOnBackground, kOnBackground, {"form down"}},
      {"side on mouse-down label", Button::kSide, kOnDownLabel, kOnDownLabel, {"down 1"}},
      {"later label above", Button::kLeft, kOnOverlap, kOnOverlap, {"click 3"}},
  };
  auto form = ShowForm(RoutingDesign());
  for (const RoutingCase& routing : cases) {
    SCOPED_TRACE(routing.name);
    events_.clear();
    Press(Hwnd(*form), routing.button, routing.pressAt, routing.releaseAt);
    PumpUntil([&] { return events_.size() >= routing.expected.size() + 1; }, 0.4);
    EXPECT_EQ(events_, routing.expected);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// A click handler that pauses sees a second click handled inside its pause.
TEST_F(MouseRoutingTest, ClickHandlersNestInsideAPause) {
  FormDesign design = RoutingDesign();
  design.labels[0].onClick = [this] {
    events_.push_back("0 begins");
    velmora32::Pause(engine_, 0.5);
    events_.push_back("0 ends");
  };
  auto form = ShowForm(design);
  // Both clicks are queued before the first one is handled.
  for (POINT at : {kOnClickLabel, kOnOverlap}) {
    forms_test::MoveMouse(forms_test::ScreenPoint(Hwnd(*form), at.x, at.y));
    forms_test::PressButton(Button::kLeft);
    forms_test::ReleaseButton(Button::kLeft);
  }
  PumpUntil([&] { return events_.size() >= 3; });
  EXPECT_EQ(events_, (std::vector<std::string>{"0 begins", "click 3", "0 ends"}));
}

// --- Dragging ---------------------------------------------------------------

constexpr POINT kDragShiftPx = {40, 30};

struct DragCase {
  const char* name;
  POINT pressAt;
  Button button;
  POINT pointerShiftPx;  // from the press to the release
  bool drags;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class DragTest : public FormsTest, public ::testing::WithParamInterface<DragCase> {};

// Real input on a second thread: the drag's own loop holds this one. A drag
// ends when DragForm returns, and the window stays where the pointer left it,
// whichever button dragged.
TEST_P(DragTest, APressOnTheBackgroundDragsTheFormUntilItsButtonComesUp) {
  const DragCase& drag = GetParam();
  FormDesign design = Design(200, 100);
  std::unique_ptr<FormWindow> form;
  std::atomic<int> formPresses{0};
  std::atomic<int> dragsEnded{0};
  design.onMouseDown = [&] {
    ++formPresses;
    velmora32::DragForm(engine_.Windows(), form->Handle());
    ++dragsEnded;
  };
  design.labels.push_back({L"click", PixelRect(10, 10, 60, 20), [] {}, nullptr});
  design.textBoxes.push_back({L"text", PixelRect(100, 10, 80, 22)});
  form = ShowForm(design);
  const HWND window = Hwnd(*form);
  const RECT before = WindowRect(window);
  const POINT start = forms_test::ScreenPoint(window, drag.pressAt.x, drag.pressAt.y);

  std::atomic<bool> released{false};
  bool endedWithItsButton = true;
  std::thread input([&] {
    DragMouse(start, {start.x + drag.pointerShiftPx.x, start.y + drag.pointerShiftPx.y},
              drag.button);
    // Esc ends a drag that outlives its button, so the fault fails the test
    // instead of holding it.
    endedWithItsButton =
        WaitUntil([&] { return dragsEnded == (drag.drags ? 1 : 0); }, win_test::kWindowTimeoutMs);
    if (!endedWithItsButton) PressKey(VK_ESCAPE);
    released = true;
  });
  PumpUntil([&] { return released.load(); }, 2 * win_test::kWindowTimeoutMs / 1000.0);
  PumpFor(kInputSettleSeconds);
  input.join();

  EXPECT_TRUE(endedWithItsButton) << "the drag went on after its button came up";
  const RECT after = WindowRect(window);
  const POINT expectedShift = drag.drags ? drag.pointerShiftPx : POINT{0, 0};
  EXPECT_EQ(after.left - before.left, expectedShift.x);
  EXPECT_EQ(after.top - before.top, expectedShift.y);
  EXPECT_EQ(formPresses, drag.drags ? 1 : 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    PressPlaces, DragTest,
    ::testing::Values(
        DragCase{"background", {60, 70}, Button::kLeft, kDragShiftPx, true},
        DragCase{"background with the right button", {60, 70}, Button::kRight, kDragShiftPx, true},
        DragCase{"background with the middle button", {60, 70}, Button::kMiddle, kDragShiftPx,
                 true},
        DragCase{"background with a side button", {60, 70}, Button::kSide, kDragShiftPx, true},
        // A click without moving: the drag ends where it began.
        DragCase{"right click on the background", {60, 70}, Button::kRight, {0, 0}, true},
        DragCase{"click label", {30, 20}, Button::kLeft, kDragShiftPx, false},
        DragCase{"text box", {140, 20}, Button::kLeft, kDragShiftPx, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// A drag with another button ends early, its button still down, when the
// capture goes elsewhere (the window stays where it was) or on Esc (the
// window goes back). The pointer's later travel and the release then move
// nothing.
struct EarlyEndCase {
  const char* name;
  bool byEsc;  // else the capture goes elsewhere
  bool putBack;
};

class EarlyDragEndTest : public FormsTest, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyDragEndTest, ADragWithTheRightButtonEndsBeforeItsButtonComesUp) {
  constexpr POINT kHalfwayPx = {20, 15};
  std::unique_ptr<FormWindow> form;
  std::atomic<bool> takeCapture{false};
  std::atomic<int> dragsEnded{0};
  FormDesign design = Design(200, 100);
  design.onMouseDown = [&] {
    velmora32::DragForm(engine_.Windows(), form->Handle());
    ++dragsEnded;
  };
  // A tick inside the drag's loop, as a menu or a dialog would come up.
  design.timers.push_back({20, true, [&] {
                             if (takeCapture.exchange(false)) ReleaseCapture();
                           }});
  form = ShowForm(design);
  const HWND window = Hwnd(*form);
  const RECT before = WindowRect(window);
  const POINT start = forms_test::ScreenPoint(window, 60, 70);
  const POINT halfway = {start.x + kHalfwayPx.x, start.y + kHalfwayPx.y};

  std::atomic<bool> released{false};
  bool followed = false;
  bool endedEarly = false;
  std::thread input([&] {
    MoveMouse(start);
    win_test::WaitForPointerAt(start);
    PressButton(Button::kRight);
    // The drag has begun once the window holds the mouse.
    WaitUntil([&] { return win_test::HoldsTheMouse(window); }, win_test::kWindowTimeoutMs);
    MoveMouse(halfway);
    followed = WaitUntil([&] { return WindowRect(window).left - before.left == kHalfwayPx.x; },
                         win_test::kWindowTimeoutMs);
    if (GetParam().byEsc) {
      PressKey(VK_ESCAPE);
    } else {
      takeCapture = true;
    }
    endedEarly = WaitUntil([&] { return dragsEnded == 1; }, win_test::kWindowTimeoutMs);
    MoveMouse({halfway.x + kHalfwayPx.x, halfway.y + kHalfwayPx.y});
    win_test::WaitForPointerAt({halfway.x + kHalfwayPx.x, halfway.y + kHalfwayPx.y});
    ReleaseButton(Button::kRight);
    released = true;
  });
  PumpUntil([&] { return released.load(); }, 3 * win_test::kWindowTimeoutMs / 1000.0);
  PumpFor(kInputSettleSeconds);
  input.join();

  EXPECT_TRUE(followed) << "the window did not follow the pointer";
  EXPECT_TRUE(endedEarly) << "the drag went on";
  const RECT after = WindowRect(window);
  const POINT expectedShift = GetParam().putBack ? POINT{0, 0} : kHalfwayPx;
  EXPECT_EQ(after.left - before.left, expectedShift.x);
  EXPECT_EQ(after.top - before.top, expectedShift.y);
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ends, EarlyDragEndTest,
                         ::testing::Values(EarlyEndCase{"CaptureGoesElsewhere", false, false},
                                           EarlyEndCase{"Esc", true, true}),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace forms_test
