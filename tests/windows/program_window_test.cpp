// Tarnwick.exe's windows as a Windows user expects them to behave: which
// mouse buttons click.
#include "program_test_fixture.h"

namespace programtest {
namespace {


TEST_F(ProgramTest, RightAndMiddleClicksOnStartAndStopPostNothing) {
  for (const Place& label : {places::kStart, places::kStop}) {
    for (const Button button : {Button::kRight, Button::kMiddle}) ClickOnMain(label, button);
  }
  ExpectNewLines({});
}

}  // namespace
}  // namespace programtest
