// The program remembers the user's settings from one run to the next, in the
// portable file beside its exe: each test starts the program, ends it and
// starts it again from a folder of its own (ProgramFolder), beside one
// simulated client that lives through both runs. The build is the one whose
// auto-away minute is a second long, so that a remembered choice shows by
// acting.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "announcement_lines.h"
#include "client_process.h"
#include "desktop_input.h"
#include "program_places.h"
#include "program_process.h"
#include "program_windows.h"
#include "wait.h"
#include "window_lookup.h"

namespace program_test {
namespace {

using namespace win_test;
using namespace announcement_lines;

constexpr wchar_t kScreenName[] = L"Kit Ren";
constexpr wchar_t kFirstHandle[] = L"enter handle";
constexpr wchar_t kFirstReason[] = L"away";
constexpr DWORD kLineTimeoutMs = 15000;

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientOptions options;
    options.screenName = kScreenName;
    client_ = std::make_unique<ClientProcess>(options);
  }

  std::wstring Ini() const { return folder_.Path(L"Tarnwick.ini"); }

  // Starts the program from the folder; true once the strip shows after
  // the start-up's banner and login line.
  bool StartProgram() {
    program_ = std::make_unique<ProgramProcess>(folder_);
    main_ = program_->WaitForMainWindow();
    if (!main_ || !client_->WaitForTranscript(seen_ + 2, kLineTimeoutMs)) return false;
    seen_ += 2;
    return true;
  }
  std::wstring LoginLineSeen() const { return client_->Transcript().at(seen_ - 1); }

  // FILE > exit, and the process's end.
  void ExitProgram() {
    ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kExit, program_->ProcessId()));
    DWORD exitCode = 1;
    ASSERT_TRUE(program_->WaitForExit(kLineTimeoutMs, &exitCode));
    seen_ = client_->Transcript().size();
  }

  // Opens the dialog, types the text in place of what it holds and confirms
  // with OK; true once the strip is back.
  bool SetText(FileMenuEntry entry, const Place& textBox, const Place& ok, const std::wstring& text) {
    if (!ChooseFromFileMenu(main_, entry, program_->ProcessId())) return false;
    const HWND dialog = WaitForForm(textBox.form, program_->ProcessId());
    if (!dialog) return false;
    ClickPlace(dialog, textBox);
    PressKey(VK_END);
    for (int i = 0; i < 20; ++i) PressKey(VK_BACK);
    TypeText(text);
    const std::vector<HWND> boxes = ChildrenOfClass(dialog, L"Edit");
    if (boxes.size() != 1 || !WaitUntil([&] { return WindowText(boxes[0]) == text; }, 5000)) {
      return false;
    }
    ClickPlace(dialog, ok);
    return WaitUntil([&] { return IsWindowVisible(main_) && !IsWindowVisible(dialog); },
                     kWindowTimeoutMs);
  }

  // Drags the strip by that place on it; true once it stands there.
  bool DragStripTo(POINT topLeft, const Place& by = places::kTitleStrip,
                   Button button = Button::kLeft) {
    const RECT before = WindowRectOf(main_);
    const POINT from = ScreenPoint(main_, by.CentrePx().x, by.CentrePx().y);
    DragMouse(from, {from.x + topLeft.x - before.left, from.y + topLeft.y - before.top}, button);
    return WaitUntil(
        [&] {
          const RECT now = WindowRectOf(main_);
          return now.left == topLeft.x && now.top == topLeft.y && !InMoveOrSizeLoop(main_);
        },
        kWindowTimeoutMs);
  }

  RECT WorkArea() const {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
  }

  static RECT WindowRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
  }

  // A message box of the program's, or nullptr.
  HWND MessageBoxShown() const {
    return FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true);
  }

  // The temporary files (*.tmp) in the folder whose names start so.
  std::vector<std::wstring> TemporaryFiles(const std::wstring& start) const {
    std::vector<std::wstring> found;
    for (const std::wstring& name : folder_.FileNames()) {
      if (name.rfind(start, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == L".tmp") {
        found.push_back(name);
      }
    }
    return found;
  }
  // The program's own (Tar*.tmp). Wine's ReplaceFileW leaves one of its own
  // (rfd*.tmp) beside them when it fails; Windows' does not.
  std::vector<std::wstring> OurTemporaryFiles() const { return TemporaryFiles(L"Tar"); }

  // The lines after those seen so far, once there are `count` of them.
  std::vector<std::wstring> NextLines(size_t count) {
    client_->WaitForTranscript(seen_ + count, kLineTimeoutMs);
    const std::vector<std::wstring> all = client_->Transcript();
    std::vector<std::wstring> next(all.begin() + std::min(seen_, all.size()), all.end());
    seen_ = all.size();
    return next;
  }

  ProgramFolder folder_{L"TarnwickShortMinute.exe"};
  std::unique_ptr<ClientProcess> client_;
  std::unique_ptr<ProgramProcess> program_;
  HWND main_ = nullptr;
  size_t seen_ = 0;
};

// Set with the dialogs, the menu and a drag; exit; start again: everything
// is as it was left.
TEST_F(ProgramSettingsTest, TheNextRunStartsAsTheLastWasLeft) {
  const std::wstring handle = L"Kit [=;#] \"K\"";
  const std::wstring reason = L"  out; back at 2  ";
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(LoginLineSeen(), LoginLine(kFirstHandle, kScreenName));
  ASSERT_TRUE(SetText(FileMenuEntry::kSetHandle, places::kHandleText, places::kHandleOk, handle));
  ASSERT_TRUE(SetText(FileMenuEntry::kSetReason, places::kReasonText, places::kReasonOk, reason));
  const RECT work = WorkArea();
  const POINT left = {work.left + 30, work.top + 40};
  ASSERT_TRUE(DragStripTo(left));
  // Last, just before the exit: with a minute a second long, five of them
  // could otherwise pass while the test drives the dialogs.
  ASSERT_TRUE(ChooseFromAutoAwayMenu(main_, '5', program_->ProcessId()));
  ExitProgram();
  EXPECT_NE(ReadWholeFile(Ini()).find("autoAwayMinutes=5"), std::string::npos) << "the portable file";

  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(LoginLineSeen(), LoginLine(handle, kScreenName));
  const RECT strip = WindowRectOf(main_);
  EXPECT_EQ(strip.left, left.x);
  EXPECT_EQ(strip.top, left.y);
  ClickPlace(main_, places::kStart);
  EXPECT_EQ(NextLines(2), (std::vector<std::wstring>{IdleOnLine(handle), ReasonLine(reason)}));
  ClickPlace(main_, places::kStop);
  NextLines(2);
  // Auto-away, still after "five minutes" idle, starts a period by itself.
  EXPECT_EQ(NextLines(2), (std::vector<std::wstring>{IdleOnLine(handle), ReasonLine(reason)}))
      << "auto-away did not act: it was not remembered";
}

// The program's own drag (the right button) is written at its end too;
// a place no longer within reach comes back onto the screen, and a dialog
// opens where the strip is.
TEST_F(ProgramSettingsTest, TheStripsPlaceAfterTheOwnDragAndOutOfReach) {
  ASSERT_TRUE(StartProgram());
  const RECT work = WorkArea();
  const POINT left = {work.right - 300, work.top + 50};
  ASSERT_TRUE(DragStripTo(left, places::kCounter, Button::kRight));
  const std::string placeLines =
      "stripLeft=" + std::to_string(left.x) + "\r\nstripTop=" + std::to_string(left.y) + "\r\n";
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(Ini()).find(placeLines) != std::string::npos; },
                        kWindowTimeoutMs))
      << ReadWholeFile(Ini());
  program_->Kill();
  ASSERT_TRUE(StartProgram());
  RECT strip = WindowRectOf(main_);
  EXPECT_EQ(strip.left, left.x);
  EXPECT_EQ(strip.top, left.y);
  ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kSetHandle, program_->ProcessId()));
  const HWND dialog = WaitForForm(ProgramForm::kHandleDialog, program_->ProcessId());
  ASSERT_NE(dialog, nullptr);
  const RECT opened = WindowRectOf(dialog);
  EXPECT_EQ(opened.top, left.y) << "the dialog opens in the strip's place";
  EXPECT_GE(opened.left, work.left);
  EXPECT_LE(opened.right, work.right);
  program_->Kill();

  // Ten pixels of it on the screen: too little to grab; it comes back,
  // moved as little as needed.
  const POINT offTheEdge = {work.right - 10, work.top + 60};
  ASSERT_TRUE(WriteWholeFile(Ini(), "[Tarnwick idle]\r\nstripLeft=" + std::to_string(offTheEdge.x) +
                                        "\r\nstripTop=" + std::to_string(offTheEdge.y) + "\r\n"));
  ASSERT_TRUE(StartProgram());
  strip = WindowRectOf(main_);
  EXPECT_EQ(strip.right, work.right);
  EXPECT_EQ(strip.top, offTheEdge.y);
}

// Killed right after the OK, as by a crash or a forced shutdown: the
// confirmed text is in the file already.
TEST_F(ProgramSettingsTest, AProgramKilledRightAfterAConfirmationLosesNothing) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(SetText(FileMenuEntry::kSetHandle, places::kHandleText, places::kHandleOk, L"Zed9"));
  program_->Kill();
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(LoginLineSeen(), LoginLine(L"Zed9", kScreenName));
  EXPECT_EQ(TemporaryFiles(L""), std::vector<std::wstring>{}) << "no temporary file left";
}

// Junk written over the file between two runs: the program starts unasked,
// as at a first run, and keeps the junk aside when it writes anew.
TEST_F(ProgramSettingsTest, AFileCorruptedBetweenRunsIsKeptAsideAndTheProgramStartsAsNew) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(SetText(FileMenuEntry::kSetHandle, places::kHandleText, places::kHandleOk, L"Zed9"));
  ExitProgram();
  const std::string junk("\x00\xFF\x13\x80junk\r\n\x01", 11);
  ASSERT_TRUE(WriteWholeFile(Ini(), junk));

  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(MessageBoxShown(), nullptr);
  EXPECT_EQ(LoginLineSeen(), LoginLine(kFirstHandle, kScreenName));
  ASSERT_TRUE(SetText(FileMenuEntry::kSetReason, places::kReasonText, places::kReasonOk, L"tea"));
  EXPECT_EQ(ReadWholeFile(folder_.Path(L"Tarnwick.ini.unreadable")), junk);
  EXPECT_NE(ReadWholeFile(Ini()).find("reason=\"tea\""), std::string::npos);
  EXPECT_EQ(MessageBoxShown(), nullptr);
}

// The user's roaming application data folder's settings file, as the shell
// names the folder; removed with its folder when the test ends.
class RoamingSettingsFile {
 public:
  RoamingSettingsFile() {
    wchar_t* roaming = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming))) {
      folder_ = std::wstring(roaming) + L"\\Tarnwick idle";
    }
    CoTaskMemFree(roaming);
    Remove();
  }
  ~RoamingSettingsFile() { Remove(); }
  std::wstring Path() const { return folder_ + L"\\Tarnwick.ini"; }
  bool Exists() const { return GetFileAttributesW(Path().c_str()) != INVALID_FILE_ATTRIBUTES; }

 private:
  void Remove() const {
    DeleteFileW(Path().c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  std::wstring folder_;
};

// The file beside the exe wins; without it, the settings live in the
// roaming application data folder.
TEST_F(ProgramSettingsTest, WithoutTheFileBesideTheExeTheRoamingFolderHoldsThem) {
  const RoamingSettingsFile roaming;
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(SetText(FileMenuEntry::kSetHandle, places::kHandleText, places::kHandleOk, L"Zed9"));
  EXPECT_FALSE(roaming.Exists()) << "the portable file wins";
  EXPECT_NE(ReadWholeFile(Ini()).find("handle=\"Zed9\""), std::string::npos);
  ExitProgram();

  ASSERT_TRUE(DeleteFileW(Ini().c_str()));
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(LoginLineSeen(), LoginLine(kFirstHandle, kScreenName)) << "a first run";
  ASSERT_TRUE(SetText(FileMenuEntry::kSetHandle, places::kHandleText, places::kHandleOk, L"Roam1"));
  ExitProgram();
  EXPECT_NE(ReadWholeFile(roaming.Path()).find("handle=\"Roam1\""), std::string::npos);
  EXPECT_EQ(GetFileAttributesW(Ini().c_str()), INVALID_FILE_ATTRIBUTES) << "none made beside the exe";

  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(LoginLineSeen(), LoginLine(L"Roam1", kScreenName));
}

// A file that cannot be written: the user is told why, once, and the
// program goes on with the setting; no temporary file of ours is left and
// the file is as it was.
enum class Block { kHeldOpen, kReadOnly };

class ProgramSettingsWriteTest : public ProgramSettingsTest,
                                 public ::testing::WithParamInterface<Block> {};

TEST_P(ProgramSettingsWriteTest, AFileThatCannotBeWrittenIsToldOnceAndTheSettingStays) {
  ASSERT_TRUE(StartProgram());
  HANDLE held = INVALID_HANDLE_VALUE;
  if (GetParam() == Block::kHeldOpen) {  // by another program, without sharing
    held = CreateFileW(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  } else {
    ASSERT_TRUE(SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_READONLY));
  }
  ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kSetHandle, program_->ProcessId()));
  const HWND dialog = WaitForForm(ProgramForm::kHandleDialog, program_->ProcessId());
  ASSERT_NE(dialog, nullptr);
  ClickPlace(dialog, places::kHandleText);
  PressKey(VK_END);
  for (int i = 0; i < 20; ++i) PressKey(VK_BACK);
  TypeText(L"Zed9");
  ClickPlace(dialog, places::kHandleOk);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxShown()) != nullptr; }, kWindowTimeoutMs))
      << "no message";
  std::wstring said;
  for (HWND label : ChildrenOfClass(box, L"Static")) said += WindowText(label);
  EXPECT_NE(said.find(L"could not save your settings"), std::wstring::npos);
  EXPECT_NE(said.find(L"Windows says: "), std::wstring::npos) << "the system's reason";
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return MessageBoxShown() == nullptr && IsWindowVisible(main_); },
                        kWindowTimeoutMs));
  ClickPlace(main_, places::kStart);
  EXPECT_EQ(NextLines(2), (std::vector<std::wstring>{IdleOnLine(L"Zed9"), ReasonLine(kFirstReason)}));
  EXPECT_EQ(MessageBoxShown(), nullptr) << "told once";
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_EQ(OurTemporaryFiles(), std::vector<std::wstring>{});
  EXPECT_EQ(ReadWholeFile(Ini()), "") << "the file is as it was";
}

INSTANTIATE_TEST_SUITE_P(Blocks, ProgramSettingsWriteTest,
                         ::testing::Values(Block::kHeldOpen, Block::kReadOnly),
                         [](const ::testing::TestParamInfo<Block>& info) {
                           return std::string(info.param == Block::kHeldOpen ? "HeldOpen"
                                                                             : "ReadOnly");
                         });

}  // namespace
}  // namespace program_test
