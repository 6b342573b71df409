// "when the screen locks" when Windows refuses to tell the program of the
// lock, first because its terminal services are not ready and again once
// they are: a copy of the program runs beside a wtsapi32.dll that refuses as
// Windows does shortly after logon (refusing_wtsapi32.c), loaded in place of
// Wine's own, which always agrees. The copy has a name of its own, so that
// Wine's override for it (in the registry, as WINEDLLOVERRIDES does not
// pass from this process to the ones it starts) touches no other program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "program_test_fixture.h"

namespace program_test {
namespace {

constexpr wchar_t kFolder[] = L"refusing_wtsapi";
constexpr wchar_t kCopy[] = L"TarnwickLockRefused.exe";
constexpr wchar_t kOverrides[] = L"Software\\Wine\\AppDefaults\\TarnwickLockRefused.exe\\DllOverrides";

std::wstring ModuleFolder() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::wstring path = module;
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

class LockWatchRefusedTest : public ProgramTest {
 protected:
  // The program as built, copied beside the refusing DLL, with the DLLs it
  // may need (a clang build's C++ library); Wine takes the DLL found there.
  void SetUp() override {
    const std::wstring from = ModuleFolder();
    const std::wstring to = from + kFolder + L"\\";
    ASSERT_TRUE(CopyFileW((from + L"Tarnwick.exe").c_str(), (to + kCopy).c_str(), FALSE))
        << "cannot copy Tarnwick.exe to " << std::string(to.begin(), to.end());
    WIN32_FIND_DATAW dll;
    const HANDLE find = FindFirstFileW((from + L"*.dll").c_str(), &dll);
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &dll)) {
      CopyFileW((from + dll.cFileName).c_str(), (to + dll.cFileName).c_str(), FALSE);
    }
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    constexpr wchar_t kNative[] = L"native";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kOverrides, L"wtsapi32", REG_SZ, kNative,
                              sizeof kNative),
              ERROR_SUCCESS);
    ProgramTest::SetUp();
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kOverrides); }
  const wchar_t* ProgramExe() const override {
    return L"refusing_wtsapi\\TarnwickLockRefused.exe";
  }

  // Chooses "when the screen locks", tells that the terminal services are
  // ready (the refusal says they were not: the program waits for this event,
  // as on Windows), and waits for the message box; its text.
  std::wstring ChooseOnLockAndReadTheBox() {
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"Global\\TermSrvReadyEvent");
    if (!ready) return L"(no ready event)";
    ResetEvent(ready);
    if (!ChooseFromAutoAwayMenu(main_, 'W', program_->ProcessId())) {
      CloseHandle(ready);
      return L"(menu not chosen)";
    }
    SetEvent(ready);
    HWND box = nullptr;
    if (!WaitUntil(
            [&] { return (box = FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true)); },
            kWindowTimeoutMs)) {
      CloseHandle(ready);
      return L"(no message box)";
    }
    std::wstring text;
    for (const HWND part : ChildrenOfClass(box, L"Static")) text += WindowText(part);
    const std::vector<HWND> buttons = ChildrenOfClass(box, L"Button");
    if (buttons.size() == 1) {
      SendMessageTimeoutW(buttons[0], BM_CLICK, 0, 0, SMTO_NORMAL, kWindowTimeoutMs, nullptr);
    }
    WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(main_); }, kWindowTimeoutMs);
    CloseHandle(ready);
    return text;
  }
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Told with Windows' reason; the entry stays unchecked, so choosing it again
// asks Windows again and is told again (a checked entry would have turned
// the watch off without a word).
TEST_F(LockWatchRefusedTest, TheUserIsToldWhyAndTheEntryStaysUnchecked) {
  wchar_t* reason = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, RPC_S_INVALID_BINDING, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
  std::wstring says = L"Windows says: ";
  if (reason) says += reason;
  LocalFree(reason);
  while (!says.empty() && (says.back() == L'\n' || says.back() == L'\r')) says.pop_back();

  for (const char* choice : {"first", "again"}) {
    SCOPED_TRACE(choice);
    const std::wstring told = ChooseOnLockAndReadTheBox();
    EXPECT_NE(told.find(L"\"when the screen locks\" stays off"), std::wstring::npos) << Narrow(told);
    EXPECT_NE(told.find(says), std::wstring::npos) << Narrow(told);
  }
}

}  // namespace
}  // namespace program_test
