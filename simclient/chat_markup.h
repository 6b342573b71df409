// How a chat room shows a line: the small HTML subset that rooms understand,
// turned into runs of text, each with its look. Nothing in a line is run or
// opened; a tag the room does not know is shown as it was typed.
//
// Understood, with the leniency of the chat (spaces after "<" and around
// "=", names in any case, values quoted or not):
//   <font face=F color=#rrggbb> ... </font>   face and colour, nested
//   <a href=ADDRESS> ... </a>                  the text between is a link
//   <u> ... </u>                               underline
// A closing tag with nothing open is dropped. Entities such as &amp; are
// shown as typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chat_markup {

struct Look {
  std::wstring face;              // empty: the room's own face
  std::optional<uint32_t> color;  // 0xRRGGBB; none: the room's own colour
  bool underline = false;
  std::optional<std::wstring> link;  // the address when the text is a link

  bool operator==(const Look& other) const {
    return face == other.face && color == other.color && underline == other.underline &&
           link == other.link;
  }
  bool operator!=(const Look& other) const { return !(*this == other); }
};

struct Run {
  std::wstring text;
  Look look;

  bool operator==(const Run& other) const { return text == other.text && look == other.look; }
};

// The runs of one line, neighbours with the same look joined.
std::vector<Run> RenderLine(const std::wstring& line);

// "SPEAKER: " in the room's own look (a screen name is never markup), then
// the line's runs.
std::vector<Run> RenderMessage(const std::wstring& speaker, const std::wstring& line);

}  // namespace chat_markup
