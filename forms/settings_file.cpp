// The settings file's text (settings_file.h): UTF-8 in and out of the
// program's wide strings, which are UTF-16 on Windows (a lone surrogate
// included: an edit box takes one pasted) and UTF-32 natively.
#include "settings_file.h"

#include <cstdint>
#include <type_traits>

namespace forms {
namespace {

// Keys count only under this exact, case-sensitive section name, or before any section line.
constexpr char kSection[] = "Tarnwick idle";
constexpr char kHeader[] =
    "; Tarnwick idle remembers these settings. Delete this file to forget them.\r\n";
// Written first and skipped if a file starts with it, so files with or without it parse alike.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Places on the virtual screen lie well within this, whatever the monitors.
constexpr long kMaxCoordinate = 1000000;

// A wide string's unit as a number: wchar_t is signed where it is 32 bits.
std::uint32_t UnitAt(const std::wstring& text, size_t i) {
  // The same-width unsigned type keeps a 32-bit unit from sign-extending: a unit of -1 becomes
  // 0xFFFFFFFF, which QuotedText escapes as two halves.
  return static_cast<std::make_unsigned_t<wchar_t>>(text[i]);
}

bool IsSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The range picks one to four bytes: 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) =
// 0xA9.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

void AppendHex4(std::string& out, std::uint32_t unit) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

// With 16-bit wchar_t a code point above 0xFFFF becomes a pair: 0x1F600 less 0x10000 is 0xF600,
// giving 0xD83D and 0xDE00.
void AppendCodePoint(std::wstring& out, std::uint32_t codePoint) {
  if (sizeof(wchar_t) == 2 && codePoint >= 0x10000) {
    codePoint -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
    out += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
  } else {
    out += static_cast<wchar_t>(codePoint);
  }
}

// A text in double quotes. Quotes, backslashes, control characters and lone
// surrogates are escaped; everything else is plain UTF-8, so `=`, `;`, `#`,
// brackets and spaces at either end stand inside the quotes as typed.
std::string QuotedText(const std::wstring& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t unit = UnitAt(text, i);
    // Only a high surrogate directly followed by a low one is joined; any other surrogate falls
    // through and is escaped.
    if (sizeof(wchar_t) == 2 && unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
      const std::uint32_t low = UnitAt(text, i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // For 0xD83D then 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four
        // UTF-8 bytes.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    switch (unit) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (unit < 0x20 || unit == 0x7F || IsSurrogate(unit)) {
          AppendHex4(out, unit);
        } else if (unit > 0x10FFFF) {  // no code point: kept as two escaped halves
          AppendHex4(out, unit >> 16);
          AppendHex4(out, unit & 0xFFFF);
        } else {
          AppendUtf8(out, unit);
        }
    }
  }
  return out + "\"";
}

// One UTF-8 sequence at `at`, strictly (no overlong forms, no surrogates);
// false if the bytes are not one.
bool NextCodePoint(std::string_view text, size_t& at, std::uint32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  // The lead byte's high bits give the count of continuation bytes and the least value that length
  // may encode; each continuation adds six bits.
  int extra = 0;
  std::uint32_t least = 0;
  if (first < 0x80) {
    codePoint = first;
  } else if ((first & 0xE0) == 0xC0) {
    codePoint = first & 0x1F, extra = 1, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    codePoint = first & 0x0F, extra = 2, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    codePoint = first & 0x07, extra = 3, least = 0x10000;
  } else {
    return false;
  }
  // A sequence cut off by the text's end fails here instead of reading past it.
  if (at + extra >= text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms fail on the minimum: C0 80 decodes to 0, below 0x80. Values past 0x10FFFF and
  // encoded surrogates fail too.
  if (codePoint < least || codePoint > 0x10FFFF || IsSurrogate(codePoint)) return false;
  at += 1 + extra;
  return true;
}

// Upper- or lowercase digits; TextValue always passes four, so the value fits in 16 bits.
bool HexValue(std::string_view digits, std::uint32_t& value) {
  value = 0;
  for (const char c : digits) {
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  return true;
}

// A value as written: quoted with escapes, or bare (as a hand may write it,
// `handle=Kit`), already trimmed. No control character may stand in it as is.
std::optional<std::wstring> TextValue(std::string_view value, size_t maxLength) {
  // Quoted needs a quote at both ends; a lone quote, one character long, is refused just below.
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (!quoted && !value.empty() && value.front() == '"') return std::nullopt;  // cut short
  if (quoted) value = value.substr(1, value.size() - 2);
  std::wstring text;
  size_t at = 0;
  while (at < value.size()) {
    // Checked each pass and after the loop, so the text may reach maxLength units but not pass it;
    // with 16-bit wchar_t a pair counts as two.
    if (text.size() > maxLength) return std::nullopt;
    const char c = value[at];
    if (quoted && c == '"') return std::nullopt;  // a quote must be escaped
    // Escapes apply only inside quotes: a bare value keeps backslashes and inner quotes as typed.
    if (quoted && c == '\\') {
      if (at + 1 >= value.size()) return std::nullopt;
      const char escaped = value[at + 1];
      at += 2;
      switch (escaped) {
        case '"':
        case '\\':
          text += static_cast<wchar_t>(escaped);
          continue;
        case 'n':
          text += L'\n';
          continue;
        case 'r':
          text += L'\r';
          continue;
        case 't':
          text += L'\t';
          continue;
        case 'u': {
          std::uint32_t unit = 0;
          // Four hex digits become one unit, unpaired surrogates included; with 16-bit wchar_t the
          // two escapes of a pair rejoin.
          if (at + 4 > value.size() || !HexValue(value.substr(at, 4), unit)) return std::nullopt;
          at += 4;
          text += static_cast<wchar_t>(unit);
          continue;
        }
        default:
          return std::nullopt;
      }
    }
    std::uint32_t codePoint = 0;
    if (!NextCodePoint(value, at, codePoint)) return std::nullopt;
    // A raw control character, tab included, is refused quoted or bare; it may appear only
    // escaped.
    if (codePoint < 0x20 || codePoint == 0x7F) return std::nullopt;
    AppendCodePoint(text, codePoint);
  }
  if (text.size() > maxLength) return std::nullopt;
  return text;
}

// An optional minus and one to seven digits, so the long cannot overflow; a lone minus, a plus
// sign or inner spaces are refused.
std::optional<long> NumberValue(std::string_view value) {
  const bool negative = !value.empty() && value.front() == '-';
  if (negative) value.remove_prefix(1);
  if (value.empty() || value.size() > 7) return std::nullopt;
  long number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return negative ? -number : number;
}

std::optional<int> CoordinateValue(std::string_view value) {
  const std::optional<long> number = NumberValue(value);
  if (!number || *number < -kMaxCoordinate || *number > kMaxCoordinate) return std::nullopt;
  return static_cast<int>(*number);
}

// Strips spaces and tabs at both ends and a trailing carriage return, so CRLF lines parse like LF
// ones.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

bool SameAsciiLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Digits fill the buffer from its end: -305 appends the minus, then 5, 0, 3 backwards; zero still
// gives one digit.
void AppendNumber(std::string& out, long number) {
  if (number < 0) {
    out += '-';
    number = -number;
  }
  char digits[12];
  char* first = digits + sizeof(digits);
  do {
    *--first = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  out.append(first, digits + sizeof(digits));
}

// The strip's place as its keys give it: left and top together, or none.
struct PlaceKeys {
  // A later valid line overrides an earlier one; the keys are combined only after the whole file,
  // in any order.
  std::optional<int> left, top, monitorLeft, monitorTop;
  std::optional<std::wstring> monitor;
};

}  // namespace

bool operator==(const FormPlace& a, const FormPlace& b) {
  return a.left == b.left && a.top == b.top && a.monitor == b.monitor &&
         a.monitorLeft == b.monitorLeft && a.monitorTop == b.monitorTop;
}

bool operator==(const Settings& a, const Settings& b) {
  return a.handle == b.handle && a.reason == b.reason && a.autoAwayMinutes == b.autoAwayMinutes &&
         a.autoAwayOnLock == b.autoAwayOnLock && a.stripPlace == b.stripPlace;
}

bool IsAutoAwayChoice(int minutes) {
  return minutes == 0 || minutes == 5 || minutes == 10 || minutes == 15 || minutes == 30;
}

ReadSettings ParseSettings(std::string_view file, size_t maxTextLength) {
  ReadSettings read;
  Settings& s = read.settings;
  PlaceKeys place;
  if (file.substr(0, kByteOrderMark.size()) == kByteOrderMark) file.remove_prefix(kByteOrderMark.size());
  bool inOurSection = true;  // keys before any section count: a hand may leave it out
  while (!file.empty()) {
    const size_t end = file.find('\n');
    const std::string_view line = Trimmed(file.substr(0, end));
    // On a last line without a newline end is npos: the line takes the rest and the remainder
    // empties.
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
    // A comment mark counts only at a trimmed line's start; a semicolon after a value stays in it.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other section, or a bracket line not closed, stops key reading until a line naming
      // this section turns it back on.
      inOurSection = line.back() == ']' && Trimmed(line.substr(1, line.size() - 2)) == kSection;
      continue;
    }
    const size_t equals = line.find('=');
    // The key ends at the first =, so a bare value may itself hold one.
    if (!inOurSection || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const auto is = [&](const char* name) { return SameAsciiLetters(key, name); };
    // Strip keys never set taken: they count toward anyTaken only once left and top have both been
    // read, after the loop.
    bool taken = false;
    if (is("handle") || is("reason")) {
      if (std::optional<std::wstring> text = TextValue(value, maxTextLength)) {
        (is("handle") ? s.handle : s.reason) = std::move(*text);
        taken = true;
      }
    } else if (is("autoAwayMinutes")) {
      const std::optional<long> minutes = NumberValue(value);
      // NumberValue's seven-digit limit keeps the value small enough for the cast; any number but
      // these choices leaves the default.
      if (minutes && IsAutoAwayChoice(static_cast<int>(*minutes))) {
        s.autoAwayMinutes = static_cast<int>(*minutes);
        taken = true;
      }
    } else if (is("autoAwayOnLock")) {
      // Only the exact texts 0 and 1 are taken; true, yes or 01 leave the default.
      if (value == "0" || value == "1") {
        s.autoAwayOnLock = value == "1";
        taken = true;
      }
    } else if (is("stripLeft") || is("stripTop") || is("stripMonitorLeft") || is("stripMonitorTop")) {
      if (const std::optional<int> at = CoordinateValue(value)) {
        (is("stripLeft") ? place.left
         : is("stripTop") ? place.top
         : is("stripMonitorLeft") ? place.monitorLeft
                                  : place.monitorTop) = at;
      }
    } else if (is("stripMonitor")) {
      if (std::optional<std::wstring> name = TextValue(value, 256)) place.monitor = std::move(name);
    }
    read.anyTaken = read.anyTaken || taken;
  }
  if (place.left && place.top) {
    // emplace builds a fresh FormPlace, so its monitor fields keep their defaults unless all three
    // monitor keys were read.
    FormPlace& strip = s.stripPlace.emplace();
    strip.left = *place.left;
    strip.top = *place.top;
    // The monitor counts only with its top-left: it says how to follow it.
    if (place.monitor && place.monitorLeft && place.monitorTop) {
      strip.monitor = *place.monitor;
      strip.monitorLeft = *place.monitorLeft;
      strip.monitorTop = *place.monitorTop;
    }
    read.anyTaken = true;
  }
  return read;
}

std::string FormatSettings(const Settings& settings) {
  std::string out(kByteOrderMark);
  out += kHeader;
  out += "[";
  out += kSection;
  out += "]\r\n";
  const auto line = [&out](const char* key, const std::string& value) {
    out += key;
    out += '=';
    out += value;
    out += "\r\n";
  };
  const auto number = [](long value) {
    std::string text;
    AppendNumber(text, value);
    return text;
  };
  // Both texts are written even when empty, as a pair of quotes, which reads back as an empty,
  // taken text.
  line("handle", QuotedText(settings.handle));
  line("reason", QuotedText(settings.reason));
  line("autoAwayMinutes", number(settings.autoAwayMinutes));
  line("autoAwayOnLock", settings.autoAwayOnLock ? "1" : "0");
  if (const std::optional<FormPlace>& place = settings.stripPlace) {
    line("stripLeft", number(place->left));
    line("stripTop", number(place->top));
    // Written only with a non-empty name, as the parse keeps the monitor only with all three keys.
    if (!place->monitor.empty()) {
      line("stripMonitor", QuotedText(place->monitor));
      line("stripMonitorLeft", number(place->monitorLeft));
      line("stripMonitorTop", number(place->monitorTop));
    }
  }
  return out;
}

}  // namespace forms
