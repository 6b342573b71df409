// Auto-away under a seeded mix of clicks, input, locks with and without a
// key, sleeps and a slow client, on a quick and on a slow client; after every
// step the room must have heard, for each period, one start and one end in
// that order, the right total, no minute outside a period, and nothing the
// user did not do. A failure prints its seed; TARNWICK_SEED replays one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "auto_away_fixture.h"

namespace program_test {
namespace {

enum class Kind { kIdleOn, kReason, kTick, kIdleOff, kTotal, kOther };

struct Heard {
  Kind kind;
  std::wstring number;  // a tick's minutes or a total
};

Heard Classify(const std::wstring& line) {
  static const std::map<std::wstring, Heard> known = [] {
    std::map<std::wstring, Heard> lines = {{IdleOnLine(L"enter handle"), {Kind::kIdleOn, {}}},
                                           {ReasonLine(L"away"), {Kind::kReason, {}}},
                                           {IdleOffLine(L"enter handle"), {Kind::kIdleOff, {}}}};
    for (int minutes = 0; minutes < 2000; ++minutes) {
      const std::wstring number = std::to_wstring(minutes);
      lines[TickLine(L"enter handle", number)] = {Kind::kTick, number};
      lines[TotalTimeLine(number)] = {Kind::kTotal, number};
    }
    return lines;
  }();
  const auto found = known.find(line);
  return found == known.end() ? Heard{Kind::kOther, {}} : found->second;
}

class RandomUse : public AutoAwayFixture {
 protected:
  static constexpr int kThresholdMinutes = 5;

  // What the user did, on the clock, for the checks.
  std::vector<double> startClicks_, stopClicks_, locks_, presence_;
  bool locked_ = false;
  std::uint32_t seed_ = 0;
  std::mt19937 random_;
  bool slowClient_ = false;
  bool ended_ = false;

  // The rule, over what the room has heard so far; a trailing half pair is
  // still going out.
  ::testing::AssertionResult RuleHolds() {
    const std::vector<Said> lines = Lines();
    bool inPeriod = false;
    double periodFrom = 0;
    std::wstring lastTick;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Heard heard = Classify(lines[i].line);
      const double at = lines[i].at;
      const auto fail = [&](const char* what) {
        std::ostringstream out;
        out << what << " at " << at << " (line " << i << "); heard:\n";
        for (std::size_t j = i > 6 ? i - 6 : 0; j < lines.size() && j < i + 6; ++j) {
          out << "  " << lines[j].at << "  " << Narrow(lines[j].line) << "\n";
        }
        out << "the user, shortly before:";
        const auto list = [&](const char* name, const std::vector<double>& times) {
          for (double t : times) {
            if (t > at - 400 && t <= at + 5) out << " " << name << "@" << t;
          }
        };
        list("start", startClicks_);
        list("stop", stopClicks_);
        list("lock", locks_);
        list("present", presence_);
        return ::testing::AssertionFailure() << out.str();
      };
      const bool last = i + 1 == lines.size();
      const Heard next = last ? Heard{Kind::kOther, {}} : Classify(lines[i + 1].line);
      switch (heard.kind) {
        case Kind::kIdleOn:
          if (inPeriod) return fail("a second start in one period");
          if (!last && next.kind != Kind::kReason) return fail("a start without its reason next");
          if (!CausedStart(periodFrom, at)) return fail("a start the user did not cause");
          inPeriod = true;
          periodFrom = at;
          lastTick.clear();
          ++i;
          break;
        case Kind::kTick:
          if (!inPeriod) return fail("a minute outside a period");
          // A minute's reason still waiting for a hung client gives way to
          // the next minute (the room hears the count, not a replay).
          if (!last && next.kind != Kind::kReason && next.kind != Kind::kTick) {
            return fail("a minute without its reason next");
          }
          if (!lastTick.empty() && std::stoul(heard.number) != std::stoul(lastTick) + 1) {
            return fail("a minute skipped or repeated");
          }
          lastTick = heard.number;
          if (next.kind == Kind::kReason) ++i;
          break;
        case Kind::kIdleOff:
          if (!inPeriod) return fail("an end with no period");
          if (!last && next.kind != Kind::kTotal) return fail("an end without its total next");
          if (!last && !lastTick.empty() && next.number != lastTick) return fail("a total not the count");
          if (!CausedEnd(periodFrom, at)) return fail("an end the user did not cause");
          inPeriod = false;
          periodFrom = at;
          ++i;
          break;
        default:
          return fail("a line out of place");
      }
    }
    return ::testing::AssertionSuccess();
  }

  static bool AnyIn(const std::vector<double>& times, double from, double to) {
    for (double t : times) {
      if (t >= from && t <= to) return true;
    }
    return false;
  }
  // A line may reach the room this long after what caused it, behind others
  // on a slow client.
  static constexpr double kLineLate = 10;
  // A START, a lock, or the threshold's quiet since the user was last there.
  bool CausedStart(double lastEnd, double at) {
    const double since = lastEnd - kLineLate;
    if (AnyIn(startClicks_, since, at) || AnyIn(locks_, since, at)) return true;
    return !AnyIn(presence_, at - kThresholdMinutes * kMinute + 1e-3, at - kLineLate);
  }
  // A STOP, input or an unlock since the period began.
  bool CausedEnd(double startedAt, double at) {
    const double since = startedAt - kLineLate;
    return AnyIn(stopClicks_, since, at) || AnyIn(presence_, since, at);
  }

  // One run of the user's day from the seed: each step comes some 90 s
  // after the one before (often much sooner), whatever slept between.
  void Run(std::uint32_t seed, bool slowClient) {
    seed_ = seed;
    random_.seed(seed);
    slowClient_ = slowClient;
    engine.ownLinesShowAsInput = Chance(0.5);
    ChooseAt(kChosen - 1, kOnLock);
    ChooseAt(kChosen, kFive);
    presence_ = {kChosen};
    At(kChosen + 1, [this] { Step(80); });
    while (!ended_) RunUntil(engine.clock().Now() + 600);
    if (HasFailure()) return;
    RunUntil(engine.clock().Now() + 600);  // the last lines go out
    EXPECT_TRUE(RuleHolds()) << "seed " << seed;
  }

  bool Chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }

  void Step(int left) {
    const double now = engine.clock().Now();
    const int action = std::uniform_int_distribution<>(0, 9)(random_);
    const double delay = std::uniform_real_distribution<>(0, 2.5)(random_);
    if (slowClient_ && Chance(0.5)) {
      windows.At(client.room().box).slowAnswers = 1 + static_cast<int>(delay * 2);
      windows.At(client.room().box).answerDelaySeconds = delay;
    }
    Act(action, delay, now);
    const ::testing::AssertionResult holds = RuleHolds();
    if (!holds) {
      ADD_FAILURE() << holds.message() << "\nseed " << seed_;
      ended_ = true;
      return;
    }
    const double gap = std::exponential_distribution<>(1.0 / 90)(random_);
    if (left > 1) {
      At(engine.clock().Now() + gap, [this, left] { Step(left - 1); });
    } else {
      ended_ = true;
    }
  }

  void Act(int action, double delay, double now) {
    const bool running = Running();
    switch (action) {
      case 0:
      case 1:  // START on a quiet strip
        if (!running) {
          startClicks_.push_back(now);
          presence_.push_back(now);
          form1().Click(Form1::kStartLabel);
        }
        break;
      case 2:
      case 3:  // STOP on a running strip, or by habit right after auto-away's "back"
        if (running || (now - LastBack() < 5 && !AnyIn(stopClicks_, LastBack() - kLineLate, now))) {
          stopClicks_.push_back(now);
          presence_.push_back(now);
          form1().Click(Form1::kStopLabel);
        }
        break;
      case 4:
      case 5:  // the mouse
        if (!locked_) {
          presence_.push_back(now);
          engine.UserInput();
        }
        break;
      case 6:  // Win+L: the key, and Windows' notice of the lock
        if (!locked_) {
          locked_ = true;
          presence_.push_back(now);
          engine.UserInput();
          locks_.push_back(now);
          form1().LockSession(true);
        }
        break;
      case 7:  // the unlock, with a password or with a face
      case 8:
        if (locked_) {
          locked_ = false;
          presence_.push_back(now);
          if (action == 7) engine.UserInput();
          form1().LockSession(false);
        }
        break;
      case 9:  // the lid closes for a while; the resume's notice may come late
        engine.Sleep(600 + delay * 3600);
        At(engine.clock().Now() + delay / 2, [this] {
          presence_.push_back(engine.clock().Now());
          form1().Resume();
        });
        break;
    }
  }

  // When the room last heard "back".
  double LastBack() const {
    const std::vector<Said> lines = Lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (Classify(line->line).kind == Kind::kIdleOff) return line->at;
    }
    return -1e9;
  }
};

std::vector<std::uint32_t> Seeds() {
  if (const char* one = std::getenv("TARNWICK_SEED")) return {static_cast<std::uint32_t>(std::stoul(one))};
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = 1; seed <= 25; ++seed) seeds.push_back(seed);
  return seeds;
}

class RandomUseQuick : public RandomUse, public ::testing::WithParamInterface<std::uint32_t> {};
class RandomUseSlow : public RandomUse, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomUseQuick, EveryPeriodOneStartOneEnd) { Run(GetParam(), false); }
TEST_P(RandomUseSlow, EveryPeriodOneStartOneEnd) { Run(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(AutoAway, RandomUseQuick, ::testing::ValuesIn(Seeds()));
INSTANTIATE_TEST_SUITE_P(AutoAway, RandomUseSlow, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace program_test
