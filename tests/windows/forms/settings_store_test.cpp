// The settings file's Win32 store on a real file system: what a read meets,
// a write in one step that leaves no temporary file, and the file kept aside.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "program_process.h"
#include "win32_settings_store.h"

namespace forms {
namespace {

using win_test::ReadWholeFile;
using win_test::WriteWholeFile;

// A folder of the test's own under %TEMP%, removed with all in it.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    path_ = std::wstring(temp) + L"tarnwick-store-" + std::to_wstring(GetCurrentProcessId()) +
            L"-" + std::to_wstring(++made);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { RemoveAll(path_); }
  std::wstring Path(const std::wstring& name) const { return path_ + L"\\" + name; }
  std::vector<std::wstring> Names(const std::wstring& under = L"") const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    const std::wstring folder = under.empty() ? path_ : Path(under);
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

 private:
  static void RemoveAll(const std::wstring& folder) {
    WIN32_FIND_DATAW found = {};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveAll(path);
        } else {
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring path_;
};

using Status = SettingsStore::ReadStatus;

TEST(SettingsStore, ReadsWhatStandsThere) {
  TempFolder folder;
  ASSERT_TRUE(WriteWholeFile(folder.Path(L"empty.ini"), ""));
  ASSERT_TRUE(WriteWholeFile(folder.Path(L"some.ini"), std::string("a\0b\r\n", 5)));
  ASSERT_TRUE(CreateDirectoryW(folder.Path(L"folder.ini").c_str(), nullptr));
  struct Case {
    const wchar_t* name;
    Status status;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {L"none.ini", Status::kMissing, ""},
      {L"no folder\\Tarnwick.ini", Status::kMissing, ""},
      {L"empty.ini", Status::kRead, ""},
      {L"some.ini", Status::kRead, std::string("a\0b\r\n", 5)},
      {L"folder.ini", Status::kFailed, ""},
  };
  for (const Case& c : cases) {
    Win32SettingsStore store(folder.Path(c.name));
    const SettingsStore::ReadResult read = store.Read();
    EXPECT_EQ(read.status, c.status) << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(read.bytes, c.bytes) << testing::PrintToString(std::wstring(c.name));
  }
}

// The folder is made when there is none; a second write replaces the first
// whole; nothing else is left beside the file.
TEST(SettingsStore, WritesTheWholeFileInOneStepAndLeavesNothingElse) {
  TempFolder folder;
  Win32SettingsStore store(folder.Path(L"Tarnwick idle\\Tarnwick.ini"));
  std::wstring reason;
  ASSERT_TRUE(store.Write(std::string(100000, 'a'), &reason)) << testing::PrintToString(reason);
  ASSERT_TRUE(store.Write("second", &reason)) << testing::PrintToString(reason);
  EXPECT_EQ(ReadWholeFile(store.Path()), "second");
  EXPECT_EQ(folder.Names(L"Tarnwick idle"), std::vector<std::wstring>{L"Tarnwick.ini"});
}

// Where the folder cannot be made (a file stands in its place), the write
// fails with the system's reason and leaves nothing.
TEST(SettingsStore, AWriteThatCannotBeDoneSaysWhy) {
  TempFolder folder;
  ASSERT_TRUE(WriteWholeFile(folder.Path(L"Tarnwick idle"), "a file"));
  Win32SettingsStore store(folder.Path(L"Tarnwick idle\\Tarnwick.ini"));
  std::wstring reason;
  EXPECT_FALSE(store.Write("settings", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"Tarnwick idle"});
}

// Each file kept aside takes the next free name: none is written over.
TEST(SettingsStore, KeepsAsideUnderAFreeName) {
  TempFolder folder;
  Win32SettingsStore store(folder.Path(L"Tarnwick.ini"));
  std::wstring reason;
  for (const char* junk : {"first", "second", "third"}) {
    ASSERT_TRUE(WriteWholeFile(store.Path(), junk));
    ASSERT_TRUE(store.KeepAside(&reason)) << testing::PrintToString(reason);
  }
  EXPECT_EQ(ReadWholeFile(folder.Path(L"Tarnwick.ini.unreadable")), "first");
  EXPECT_EQ(ReadWholeFile(folder.Path(L"Tarnwick.ini.unreadable.2")), "second");
  EXPECT_EQ(ReadWholeFile(folder.Path(L"Tarnwick.ini.unreadable.3")), "third");
  EXPECT_EQ(store.Read().status, SettingsStore::ReadStatus::kMissing);
  EXPECT_TRUE(store.KeepAside(&reason)) << "nothing there: nothing to keep";
}

}  // namespace
}  // namespace forms
