#include "announcement_lines.h"

namespace announcement_lines {

const wchar_t kApplicationTitle[] = L"Tarnwick idle";
const wchar_t kWebPageAddress[] = L"https://tarnwick.example/idle/";

namespace {

// Every fixed character lies in Windows-1252, so the lines survive the trip
// through the 8-bit text messages unchanged on such a system.
std::wstring Opening(const wchar_t* gap) {
  return std::wstring(L"<font face=\"arial\"><font color=#ffffff>")
         + L"\u2022\u00B4`\u00B7.\u00B7\u2022" + L"Tarnwick" + gap + L"< a href= "
         + kWebPageAddress + L"></u> ";
}

}  // namespace

std::wstring LinePrefix() { return Opening(L" \u2039\u203A "); }
std::wstring IdleLinePrefix() { return Opening(L"   \u2039\u203A "); }

std::wstring BannerLine() {
  return LinePrefix() + L"Tarnwick\u00A0\u00EEdl\u00E8-b\u00FD\u2014Vondrel </a> ";
}

std::wstring LoginLine(const std::wstring& handle, const std::wstring& screenName) {
  return LinePrefix() + L"l\u00F6g\u00EE\u00F1=[" + handle + L"] u$\u00E8\u00AE=" + screenName
         + L" </a>";
}

std::wstring LogoutLine(const std::wstring& handle, const std::wstring& screenName) {
  return LinePrefix() + L"l\u00F6g\u00D8\u00B5\u2020=[" + handle + L"] u$\u00E8\u00AE="
         + screenName + L" </a>";
}

std::wstring IdleOnLine(const std::wstring& handle) {
  return IdleLinePrefix() + handle + L" [-idleon-] </a> ";
}

std::wstring IdleOffLine(const std::wstring& handle) {
  return IdleLinePrefix() + handle + L" [-idleoff-] </a> ";
}

std::wstring ReasonLine(const std::wstring& reason) {
  return LinePrefix() + L" \u00AE\u00E8\u00E5$\u00F6\u00F1 [-" + reason + L"-] </a>";
}

std::wstring TickLine(const std::wstring& handle, const std::wstring& minutes) {
  return LinePrefix() + handle + L"[-" + minutes + L"-] </a> ";
}

std::wstring TotalTimeLine(const std::wstring& minutes) {
  return LinePrefix() + L" time[-" + minutes + L"-] </a>";
}

std::wstring OfferLine() {
  return LinePrefix()
         + L"vv\u00E5\u00F1\u2020\u00A0\u00FD\u00F6\u00B5r\u00A0\u00F6vv\u00F1\u00A0Tarnwick"
           L"\u00A0\u00EEdl\u00E8\u00BF\u00BF </a> ";
}

std::wstring ClickHereLine() {
  return LinePrefix()
         + L"\u2020h\u00E8\u00F1\u00A0\u00A2l\u00EE\u00A2|\u2039\u00A0h\u00E8r\u00E8\u00A1\u00A1\u00A1"
           L" </a> ";
}

}  // namespace announcement_lines
