// Pause on the virtual clock. KeepOnTop and DragForm are one call or two to
// the window system each: the Windows program tests check what they do to
// real windows (the strip stays on top, a press drags it).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "call_sequence.h"
#include "velmora32.h"
#include "virtual_event_pump.h"

namespace {

using sim::SameCalls;
using velmora32::Pause;

TEST(Pause, DispatchesUntilItsTimeHasPassedThenReturnsAtOnce) {
  sim::VirtualEventPump events;
  std::vector<double> ran;
  for (double t : {0.0, 0.25, 0.5, 0.9}) events.At(t, [&, t] { ran.push_back(t); });
  Pause(events, 0.6);
  EXPECT_EQ(ran, (std::vector<double>{0.0, 0.25, 0.5}));
  EXPECT_DOUBLE_EQ(events.Now(), 0.6);
}

TEST(Pause, ZeroOrLessReturnsWithoutDispatching) {
  for (double seconds : {0.0, -1.0}) {
    std::vector<std::string> log;
    sim::VirtualEventPump events(&log);
    events.At(0, [] {});
    Pause(events, seconds);
    EXPECT_TRUE(log.empty()) << seconds;
  }
}

TEST(Pause, ReturnsRightAfterAHandlerThatOutlastsIt) {
  sim::VirtualEventPump events;
  events.At(0.1, [&] { events.Advance(2.0); });
  bool later = false;
  events.At(2.5, [&] { later = true; });
  Pause(events, 0.6);
  EXPECT_DOUBLE_EQ(events.Now(), 2.1);
  EXPECT_FALSE(later);
}

TEST(Pause, SleepsBetweenEventsInsteadOfSpinning) {
  std::vector<std::string> log;
  sim::VirtualEventPump events(&log);
  Pause(events, 0.6);
  EXPECT_TRUE(SameCalls(log, {"DispatchPendingEvents()", "WaitForEvents(0.6)"}));
}

// A nested pause measures from its own start; the outer one ends as soon as
// its own time has passed once the inner one returns.
TEST(Pause, NestedPausesEachKeepTheirOwnStart) {
  sim::VirtualEventPump events;
  double innerEnd = -1;
  events.At(0.5, [&] {
    Pause(events, 0.6);
    innerEnd = events.Now();
  });
  Pause(events, 0.6);
  EXPECT_DOUBLE_EQ(innerEnd, 1.1);
  EXPECT_DOUBLE_EQ(events.Now(), 1.1);
}

}  // namespace
