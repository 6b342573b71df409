// Tarnwick.exe against the simulated chat client: each test starts both, waits
// for the start-up announcement and the main window, then acts as the user.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "announcement_lines.h"
#include "client_process.h"
#include "program_process.h"
#include "screenshot.h"
#include "window_lookup.h"

namespace program_test {

using namespace win_test;
using Lines = std::vector<std::wstring>;

constexpr wchar_t kScreenName[] = L"Kit Ren";
constexpr wchar_t kFirstHandle[] = L"enter handle";
constexpr wchar_t kFirstReason[] = L"away";
constexpr DWORD kLineTimeoutMs = 15000;
// Long enough for a further line that should not come: a pause is 0.6 s.
constexpr DWORD kQuietMs = 2000;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win_test::ClientOptions options;
    options.screenName = kScreenName;
    client_ = std::make_unique<win_test::ClientProcess>(options);
    program_ = std::make_unique<ProgramProcess>(ProgramExe());
    // Visibility first: once the window shows, both lines must already be in.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const HWND main = program_->MainWindow();
          if (!main || !IsWindowVisible(main)) return false;
          main_ = main;
          linesWhenShown_ = client_->Transcript();
          return true;
        },
        kWindowTimeoutMs))
        << "the main window did not show";
    ASSERT_TRUE(client_->WaitForTranscript(2, kLineTimeoutMs))
        << "lines when shown: " << testing::PrintToString(linesWhenShown_)
        << "\nlines now: " << testing::PrintToString(client_->TranscriptRawLines());
    seenLines_ = 2;
  }

  // The build of the program a test runs.
  virtual const wchar_t* ProgramExe() const { return L"Tarnwick.exe"; }

  POINT OnMain(POINT clientPx) const { return ScreenPoint(main_, clientPx.x, clientPx.y); }
  void ClickOnMain(const Place& place, Button button = Button::kLeft) {
    ClickPlace(main_, place, button);
  }

  // Waits for exactly these lines after the ones seen so far, and for the
  // quiet afterwards that shows no further line follows.
  void ExpectNewLines(const Lines& expected) {
    client_->WaitForTranscript(seenLines_ + expected.size(), kLineTimeoutMs);
    Sleep(kQuietMs);
    const Lines all = client_->Transcript();
    const Lines added(all.begin() + std::min(seenLines_, all.size()), all.end());
    EXPECT_EQ(added, expected) << "chat input box holds "
                               << testing::PrintToString(WindowText(client_->InputBox()));
    seenLines_ = all.size();
  }

  // The open file menu of the program, or nullptr.
  HWND OpenMenu() const { return win_test::OpenMenu(program_->ProcessId()); }
  // Clicks FILE and waits for the menu to open.
  HWND OpenFileMenu() { return win_test::OpenFileMenu(main_, program_->ProcessId()); }
  void ChooseWithKeys(FileMenuEntry entry) {
    EXPECT_TRUE(ChooseFromFileMenu(main_, entry, program_->ProcessId()))
        << "the file menu did not open and close";
  }
  HWND WaitForForm(ProgramForm form) const {
    return win_test::WaitForForm(form, program_->ProcessId());
  }

  std::unique_ptr<win_test::ClientProcess> client_;
  std::unique_ptr<ProgramProcess> program_;
  HWND main_ = nullptr;
  Lines linesWhenShown_;
  size_t seenLines_ = 0;
};

}  // namespace program_test
