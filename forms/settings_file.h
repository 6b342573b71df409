// What the program remembers from one run to the next, and the text of the
// file that holds it: UTF-8, INI-like, one `key=value` a line under the
// section [Tarnwick idle], texts in double quotes with backslash escapes.
//
//   ; Tarnwick idle remembers these settings. Delete this file to forget them.
//   [Tarnwick idle]
//   handle="Kit \"the cat\" Ren"
//   reason="  at lunch; back at 2  "
//   autoAwayMinutes=15
//   autoAwayOnLock=1
//   stripLeft=-1200
//   stripTop=40
//   stripMonitor="\\\\.\\DISPLAY2"
//   stripMonitorLeft=-1920
//   stripMonitorTop=0
//
// Reading takes every value it can and leaves each other setting at its
// first-run default: it never fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

inline constexpr wchar_t kFirstHandle[] = L"enter handle";
inline constexpr wchar_t kFirstReason[] = L"away";

// A single-line EDIT control given no limit holds at most this many UTF-16
// code units: the longest handle or reason the dialogs take.
constexpr std::size_t kMaxTextLength = 0x7FFFFFFE;

// Where a form stands: its top-left on the virtual screen, and the monitor it
// is on (Windows' device name and that monitor's top-left then), so that a
// remembered place follows its monitor when the monitors are arranged anew.
struct FormPlace {
  int left = 0;
  int top = 0;
  std::wstring monitor;  // empty: unknown
  int monitorLeft = 0;
  int monitorTop = 0;
};

struct Settings {
  std::wstring handle = kFirstHandle;
  std::wstring reason = kFirstReason;
  int autoAwayMinutes = 0;  // 0: off; else one of the menu's choices
  bool autoAwayOnLock = false;
  std::optional<FormPlace> stripPlace;  // where the user left the strip; none: centred
};

bool operator==(const FormPlace& a, const FormPlace& b);
bool operator==(const Settings& a, const Settings& b);

// The idle times FILE > auto away offers, in minutes; 0 is off.
bool IsAutoAwayChoice(int minutes);

struct ReadSettings {
  Settings settings;
  // False when not one setting could be taken from the text.
  bool anyTaken = false;
};

// The whole file's bytes in, the settings out. A UTF-8 byte order mark is
// skipped; lines end in LF or CR LF. Unknown keys and other sections are
// ignored; a value that is malformed, out of range or a text longer than
// maxTextLength leaves its setting at the default; of a key given twice the
// last readable value counts.
ReadSettings ParseSettings(std::string_view file, std::size_t maxTextLength = kMaxTextLength);

// The whole file's bytes: a UTF-8 byte order mark (Windows 7's Notepad needs
// it to open the file as UTF-8), CR LF line ends.
std::string FormatSettings(const Settings& settings);

}  // namespace forms
