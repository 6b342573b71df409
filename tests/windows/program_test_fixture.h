// Tarnwick.exe against the simulated chat client: each test starts both, waits
// for the start-up announcement and the main window, then acts as the user.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "announcement_lines.h"
#include "client_process.h"
#include "program_process.h"

namespace programtest {

using Lines = std::vector<std::wstring>;

constexpr wchar_t kScreenName[] = L"Kit Ren";
constexpr wchar_t kFirstHandle[] = L"enter handle";
constexpr wchar_t kFirstReason[] = L"away";
constexpr DWORD kLineTimeoutMs = 15000;
// Long enough for a further line that should not come: a pause is 0.6 s.
constexpr DWORD kQuietMs = 2000;

// Centres of the main window's labels, in client pixels.
constexpr POINT kTitleStrip = {112, 10};
constexpr POINT kFileLabel = {20, 32};
constexpr POINT kStartLabel = {76, 32};
constexpr POINT kCounterLabel = {140, 32};
constexpr POINT kStopLabel = {200, 32};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simclient::ClientOptions options;
    options.screenName = kScreenName;
    client_ = std::make_unique<simclient::ClientProcess>(options);
    // The room's last controls come a moment after its input box.
    ASSERT_TRUE(WaitUntil(
        [&] { return !ChildrenOfClass(client_->Rooms().at(0), L"_AOL_Static").empty(); },
        kWindowTimeoutMs));
    program_ = std::make_unique<ProgramProcess>();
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

  POINT OnMain(POINT clientPx) const { return ScreenPoint(main_, clientPx.x, clientPx.y); }
  void ClickOnMain(POINT clientPx, Button button = Button::kLeft) {
    Click(OnMain(clientPx), button);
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
  HWND OpenMenu() const { return FindTopLevelWindow(program_->ProcessId(), L"#32768", nullptr, true); }

  // Clicks FILE and waits for the menu to open.
  HWND OpenFileMenu() {
    ClickOnMain(kFileLabel);
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = OpenMenu()) != nullptr; }, kWindowTimeoutMs);
    return menu;
  }

  // Chooses an entry by keyboard; separators do not count in entryIndex.
  void ChooseWithKeys(int entryIndex) {
    ASSERT_NE(OpenFileMenu(), nullptr) << "the file menu did not open";
    Sleep(200);
    for (int i = 0; i <= entryIndex; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs));
  }

  // A visible form of the program with that client size, or nullptr.
  HWND VisibleFormOfSize(SIZE clientPx) const {
    for (HWND form : VisibleForms(program_->ProcessId())) {
      const SIZE size = ClientSize(form);
      if (size.cx == clientPx.cx && size.cy == clientPx.cy) return form;
    }
    return nullptr;
  }

  std::unique_ptr<simclient::ClientProcess> client_;
  std::unique_ptr<ProgramProcess> program_;
  HWND main_ = nullptr;
  Lines linesWhenShown_;
  size_t seenLines_ = 0;
};

// Menu entries in order, separators left out.
enum MenuEntry { kAbout, kAdvertise, kWebsite, kSetHandle, kSetReason, kExit };

}  // namespace programtest
