// Where the program's forms put their labels and text boxes, in twips. The
// forms' designs read these numbers, and so do the Windows tests and the demo
// driver that click on the forms from outside.
#pragma once

#include "twips.h"

namespace forms::layout {

// Form1, the main window: a title strip above FILE, START, the minute
// counter and STOP.
namespace main_window {
constexpr int kWidth = 3405;
constexpr int kHeight = 690;
constexpr TwipsRect kTitleStrip = {360, 0, 2655, 375};
constexpr TwipsRect kFile = {0, 360, 615, 255};
constexpr TwipsRect kStart = {720, 360, 855, 255};
constexpr TwipsRect kCounter = {1680, 360, 855, 255};
constexpr TwipsRect kStop = {2640, 360, 735, 255};
}  // namespace main_window

// Form2, the handle dialog: the text box above its OK.
namespace handle_dialog {
constexpr int kWidth = 1110;
constexpr int kHeight = 780;
constexpr TwipsRect kText = {0, 0, 1095, 285};
constexpr TwipsRect kOk = {240, 360, 615, 375};
}  // namespace handle_dialog

// Form3, the reason dialog: one row of its title, the text box and OK.
namespace reason_dialog {
constexpr int kWidth = 3330;
constexpr int kHeight = 315;
constexpr TwipsRect kTitle = {0, 0, 1095, 255};
constexpr TwipsRect kText = {1080, 0, 1455, 285};
constexpr TwipsRect kOk = {2640, 0, 615, 255};
}  // namespace reason_dialog

}  // namespace forms::layout
