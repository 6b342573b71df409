#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "settings_file.h"

namespace forms {
namespace {

std::string Escaped(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "<U+" + std::to_string(static_cast<unsigned long>(c)) + ">";
    }
  }
  return out;
}

}  // namespace

// For GoogleTest's messages, here and in remembered_settings_test.cpp.
void PrintTo(const Settings& s, std::ostream* out) {
  *out << "{handle \"" << Escaped(s.handle) << "\" (" << s.handle.size() << "), reason \""
       << Escaped(s.reason).substr(0, 80) << "\" (" << s.reason.size() << "), "
       << s.autoAwayMinutes << " min, lock " << s.autoAwayOnLock;
  if (s.stripPlace) {
    *out << ", at " << s.stripPlace->left << "," << s.stripPlace->top << " on "
         << Escaped(s.stripPlace->monitor) << " " << s.stripPlace->monitorLeft << ","
         << s.stripPlace->monitorTop;
  }
  *out << "}";
}

namespace {

Settings WithTexts(const std::wstring& handle, const std::wstring& reason) {
  Settings s;
  s.handle = handle;
  s.reason = reason;
  return s;
}

// Every text the dialogs take comes back as typed.
TEST(SettingsFile, WritingThenReadingGivesBackEverySetting) {
  std::wstring longest(100000, L'x');  // beyond the 32,767 an edit box takes by default
  longest.back() = L'\x4E2D';
  const std::wstring loneHalves = {L'a', static_cast<wchar_t>(0xD800), L'b',
                                   static_cast<wchar_t>(0xDFFF)};
  Settings everything = WithTexts(L"\x732B\x306E\x30AD\x30C3\x30C8", L"at lunch");
  everything.autoAwayMinutes = 30;
  everything.autoAwayOnLock = true;
  everything.stripPlace = FormPlace{-1500, -20, L"\\\\.\\DISPLAY2", -1920, 0};
  Settings placeWithoutMonitor;
  placeWithoutMonitor.stripPlace = FormPlace{640, 480, L"", 0, 0};
  const std::vector<Settings> cases = {
      Settings{},
      everything,
      placeWithoutMonitor,
      WithTexts(L"", L""),
      WithTexts(L"a=b", L"[section]"),
      WithTexts(L"; not a comment", L"# nor this"),
      WithTexts(L"\"quoted\"", L"'single' \"double\" \\ back\\slash \\\""),
      WithTexts(L"  spaces around  ", L"\ttab\t"),
      WithTexts(L"line\nbreak\r\nand\rreturn", L"\\n is not a newline"),
      WithTexts(L"\x1F600 smile", L"caf\x00E9 \x0394 \x05D0 \x0915"),
      WithTexts(loneHalves, L"\x7F\x01\x1B"),
      WithTexts(L"handle=\"x\"", longest),
  };
  for (const Settings& s : cases) {
    const ReadSettings read = ParseSettings(FormatSettings(s));
    EXPECT_EQ(read.settings, s) << "file:\n" << FormatSettings(s).substr(0, 400);
    EXPECT_TRUE(read.anyTaken);
  }
}

TEST(SettingsFile, TheFileIsUtf8WithAMarkAndWindowsLineEnds) {
  Settings s = WithTexts(L"\x732B;", L"a\"b");
  s.autoAwayMinutes = 5;
  EXPECT_EQ(FormatSettings(s),
            "\xEF\xBB\xBF; Tarnwick idle remembers these settings. Delete this file to forget "
            "them.\r\n"
            "[Tarnwick idle]\r\n"
            "handle=\"\xE7\x8C\xAB;\"\r\n"
            "reason=\"a\\\"b\"\r\n"
            "autoAwayMinutes=5\r\n"
            "autoAwayOnLock=0\r\n");
}

// What each damaged or hand-edited file gives: every value it can, the
// default for each other one.
TEST(SettingsFile, AnUnreadableFileGivesWhatItCanAndDefaultsTheRest) {
  Settings full = WithTexts(L"Kit", L"gone fishing");
  full.autoAwayMinutes = 10;
  full.autoAwayOnLock = true;
  full.stripPlace = FormPlace{100, 200, L"\\\\.\\DISPLAY1", 0, 0};
  const std::string whole = FormatSettings(full);
  const std::string cutInReason = whole.substr(0, whole.find("fishing"));
  const Settings defaults;
  Settings handleOnly = defaults;
  handleOnly.handle = L"Kit";
  Settings minutesOnly = defaults;
  minutesOnly.autoAwayMinutes = 15;
  Settings placeOnly = defaults;
  placeOnly.stripPlace = FormPlace{-5, 7, L"", 0, 0};
  struct Case {
    const char* what;
    std::string file;
    Settings expected;
    bool anyTaken;
  };
  const std::vector<Case> cases = {
      {"empty", "", defaults, false},
      {"blank lines", "\r\n  \n", defaults, false},
      {"binary junk", std::string("\x00\xFF\xFE\x01junk=\x80\x81[\x00", 14), defaults, false},
      {"cut in the reason's quotes", cutInReason, handleOnly, true},
      {"cut after the section", whole.substr(0, whole.find("handle")), defaults, false},
      {"unknown keys only", "[Tarnwick idle]\ncolour=blue\nsize=9\n", defaults, false},
      {"unknown keys around a known one", "[Tarnwick idle]\ncolour=blue\nhandle=\"Kit\"\nx=\n",
       handleOnly, true},
      {"another program's section", "[Other]\nhandle=\"Kit\"\n[Tarnwick idle]\nautoAwayMinutes=15",
       minutesOnly, true},
      {"bare values, LF, any case, a mark", "\xEF\xBB\xBF HANDLE = Kit \nAutoAwayMinutes= 15\n",
       Settings{L"Kit", L"away", 15, false, std::nullopt}, true},
      {"minutes not on the menu", "autoAwayMinutes=7\nautoAwayMinutes=-5\nautoAwayMinutes=x",
       defaults, false},
      {"lock neither 0 nor 1", "autoAwayOnLock=2\nautoAwayOnLock=yes", defaults, false},
      {"place out of range", "stripLeft=99999999\nstripTop=0", defaults, false},
      {"place with one coordinate", "stripLeft=5", defaults, false},
      {"place, monitor without its corner", "stripLeft=-5\nstripTop=7\nstripMonitor=\"M\"",
       placeOnly, true},
      {"text not UTF-8", "handle=\"K\xC3\x28t\"\nhandle=\"\xED\xA0\x80\"\nhandle=\"\xC0\xAF\"",
       defaults, false},
      {"a control character as is", "handle=\"K\x01t\"", defaults, false},
      {"an unknown escape", "handle=\"K\\qt\"\nreason=\"\\u12\"", defaults, false},
      {"a quote not escaped", "handle=\"K\"t\"", defaults, false},
      {"the last readable of a key twice", "handle=\"Al\"\nhandle=\"Kit\"\nhandle=\"\\x\"",
       handleOnly, true},
  };
  for (const Case& c : cases) {
    const ReadSettings read = ParseSettings(c.file);
    EXPECT_EQ(read.settings, c.expected) << c.what;
    EXPECT_EQ(read.anyTaken, c.anyTaken) << c.what;
  }
}

// The longest text the dialogs take is read; one longer is not theirs.
TEST(SettingsFile, ATextLongerThanTheDialogsTakeIsDefaulted) {
  constexpr size_t kLongest = 40;
  const std::wstring longest(kLongest, L'\x732B');
  const Settings atLimit = WithTexts(longest, longest);
  EXPECT_EQ(ParseSettings(FormatSettings(atLimit), kLongest).settings, atLimit);
  const Settings beyond = WithTexts(longest + L"x", L"kept");
  const ReadSettings read = ParseSettings(FormatSettings(beyond), kLongest);
  EXPECT_EQ(read.settings.handle, kFirstHandle);
  EXPECT_EQ(read.settings.reason, L"kept");
}

}  // namespace
}  // namespace forms
