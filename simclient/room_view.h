// The room's transcript as the chat shows it: a rich-edit control on a dark
// background, each message in the character formats of its runs (face,
// colour, underline, link), set with the control's own CHARFORMAT2.
#pragma once

#include <windows.h>

#include <vector>

#include "chat_markup.h"

namespace room_view {

// The room's own look, for text that no tag changed. Black, so that the white
// the announcement lines ask for shows, and so does link text, which Wine
// paints pure blue whatever its colour.
constexpr COLORREF kBackground = RGB(0x00, 0x00, 0x00);
constexpr COLORREF kTextColor = RGB(0xD0, 0xD0, 0xD0);
constexpr wchar_t kFace[] = L"Arial";
constexpr LONG kHeightTwips = 220;  // 11 points

// Gives a transcript control the room's background and default look.
void SetUp(HWND transcript);

// Appends one message (a new paragraph after the first) in its runs' formats.
// Links are marked CFE_LINK and underlined; clicks on them do nothing.
void Append(HWND transcript, const std::vector<chat_markup::Run>& runs);

}  // namespace room_view
