// The whole program on the simulated desktop: the chat client with a welcome
// window and one room, the forms layer on a virtual clock, and the forms.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "announcement_lines.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "forms.h"
#include "sim_chat_client.h"
#include "sim_forms_engine.h"
#include "sim_settings_store.h"

namespace program_test {

struct Said {
  double at;
  std::wstring line;
};

inline std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '~';
  return out;
}

// The lines, each said within toleranceSeconds of its time.
inline ::testing::AssertionResult SameLines(const std::vector<Said>& actual,
                                            const std::vector<Said>& expected,
                                            double toleranceSeconds = 1e-6) {
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) {
    same = actual[i].line == expected[i].line &&
           std::fabs(actual[i].at - expected[i].at) <= toleranceSeconds;
  }
  if (same) return ::testing::AssertionSuccess();
  std::ostringstream out;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    if (i < expected.size()) out << "  expected " << expected[i].at << "  " << Narrow(expected[i].line) << "\n";
    if (i < actual.size()) out << "  actual   " << actual[i].at << "  " << Narrow(actual[i].line) << "\n";
  }
  return ::testing::AssertionFailure() << "chat lines differ:\n" << out.str();
}

class ProgramFixture : public ::testing::Test {
 protected:
  sim::SimWindowSystem windows;
  sim::SimChatClient client{windows};
  sim::SimFormsEngine engine{windows};
  sim::SimSettingsStore settingsStore;  // no file yet: a first run
  forms::Forms forms{engine, forms::Forms::kAutoAwayMinuteMs, &settingsStore};

  void SetUp() override {
    client.SetClock([this] { return engine.courier().Now(); });
    client.AddWelcome(L"Kit Ren");
    client.AddRoom("room");
  }

  static sim::SimForm& Sim(forms::FormWindow& window) { return dynamic_cast<sim::SimForm&>(window); }
  sim::SimForm& form1() { return Sim(forms.form1().Window()); }
  sim::SimForm& form2() { return Sim(forms.form2().Window()); }
  sim::SimForm& form3() { return Sim(forms.form3().Window()); }

  // Runs the event loop until then; the process may end on the way.
  void RunUntil(double seconds) {
    try {
      engine.clock().RunUntil(seconds);
    } catch (const sim::ProcessEnded&) {
    }
  }
  void StartProgram() {
    forms.Start();
    RunUntil(1.0);
  }
  void At(double seconds, std::function<void()> input) { engine.clock().At(seconds, std::move(input)); }
  void ClickAt(double seconds, int label) {
    At(seconds, [this, label] { form1().Click(label); });
  }
  void ChooseAt(double seconds, const std::wstring& entry) {
    At(seconds, [this, entry] {
      engine.menuChoices.push_back(entry);
      form1().Click(forms::Form1::kFileLabel);
    });
  }

  std::vector<Said> Lines() const {
    std::vector<Said> said;
    for (std::size_t i = 0; i < client.transcript().size(); ++i) {
      said.push_back({client.transcriptTimes()[i], client.transcript()[i]});
    }
    return said;
  }
};

}  // namespace program_test
