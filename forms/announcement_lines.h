// The ten lines the program posts in the chat room: HTML fragments that the
// chat renders as white Arial text with a decorated product tag and a link.
// Each is built fresh from its inputs; nothing is trimmed or escaped, so
// markup in a handle or reason reaches the chat as markup.
#pragma once

#include <string>

namespace announcement_lines {

extern const wchar_t kApplicationTitle[];  // "Tarnwick idle"
extern const wchar_t kWebPageAddress[];

std::wstring LinePrefix();
std::wstring IdleLinePrefix();

std::wstring BannerLine();
std::wstring LoginLine(const std::wstring& handle, const std::wstring& screenName);
std::wstring LogoutLine(const std::wstring& handle, const std::wstring& screenName);
std::wstring IdleOnLine(const std::wstring& handle);
std::wstring IdleOffLine(const std::wstring& handle);
std::wstring ReasonLine(const std::wstring& reason);
std::wstring TickLine(const std::wstring& handle, const std::wstring& minutes);
std::wstring TotalTimeLine(const std::wstring& minutes);
std::wstring OfferLine();
std::wstring ClickHereLine();

}  // namespace announcement_lines
