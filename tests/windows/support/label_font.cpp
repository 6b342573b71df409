#include "label_font.h"

#include <set>
#include <sstream>
#include <utility>

#include "screenshot.h"
#include "wait.h"

namespace win_test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of the labels' text colour in the box, from its top-left corner.
PixelSet TextPixelsIn(const Screenshot& shot, const RECT& box) {
  PixelSet pixels;
  for (int y = box.top; y < box.bottom && y < shot.heightPx; ++y) {
    for (int x = box.left; x < box.right && x < shot.widthPx; ++x) {
      if (IsTextColour(shot.At(x, y))) pixels.insert({x - box.left, y - box.top});
    }
  }
  return pixels;
}

// The caption as a label shows it (Times New Roman bold of that height, in the
// text colour, word-wrapped at the box's width) but not cut at the box: its
// text-coloured pixels, from the box's top-left corner.
PixelSet UncutTextPixels(const std::wstring& caption, int boxWidthPx, int fontHeightPx) {
  constexpr int kRoom = 400;  // beyond the box, for text that runs past it
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bits = CreateCompatibleBitmap(screen, boxWidthPx + kRoom, kRoom);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ oldBits = SelectObject(memory, bits);
  const RECT all = {0, 0, boxWidthPx + kRoom, kRoom};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HFONT font = CreateFontW(-fontHeightPx, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
  const HGDIOBJ oldFont = SelectObject(memory, font);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT text = {0, 0, boxWidthPx, kRoom};
  DrawTextW(memory, caption.c_str(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_NOCLIP);
  const Screenshot shot = Capture(memory, {0, 0}, {boxWidthPx + kRoom, kRoom});
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBits);
  DeleteObject(font);
  DeleteObject(bits);
  DeleteDC(memory);
  return TextPixelsIn(shot, all);
}

// The form's child windows (its text box), which lie above its labels, in
// client coordinates.
std::vector<RECT> ChildRects(HWND form) {
  std::vector<RECT> rects;
  for (HWND child = FindWindowExW(form, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(form, child, nullptr, nullptr)) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    rects.push_back(rect);
  }
  return rects;
}

}  // namespace

std::vector<std::string> LabelFaults(HWND form, const FormLabels& labels, int dpi) {
  std::vector<std::string> faults;
  std::ostringstream fault;
  const auto add = [&] {
    faults.push_back(fault.str());
    fault.str("");
  };
  const auto box = [&](size_t i) {
    const forms::PixelBox px = forms::TwipsToPixels(labels.boxes[i], dpi);
    return RECT{px.left, px.top, px.right, px.bottom};
  };
  // Taken once every label shows text and two captures in a row agree: the
  // form may still be painting.
  Screenshot shot;
  CaptureSettled(form, &shot, kWindowTimeoutMs, [&](const Screenshot& now) {
    for (size_t i = 0; i < labels.captions.size(); ++i) {
      if (TextPixelsIn(now, box(i)).empty()) return false;
    }
    return true;
  });
  const std::vector<RECT> children = ChildRects(form);
  const int nominalPx = MulDiv(12, dpi, 72);
  for (size_t i = 0; i < labels.captions.size(); ++i) {
    const std::string name(labels.captions[i].begin(), labels.captions[i].end());
    const RECT boxPx = box(i);
    const auto shows = [&](const std::pair<int, int>& p) {
      const POINT at = {boxPx.left + p.first, boxPx.top + p.second};
      if (!PtInRect(&boxPx, at)) return false;
      for (const RECT& child : children) {
        if (PtInRect(&child, at)) return false;
      }
      return true;
    };
    PixelSet drawn;
    for (const auto& p : TextPixelsIn(shot, boxPx)) {
      if (shows(p)) drawn.insert(p);
    }
    if (drawn.empty()) {
      fault << name << ": no text drawn";
      add();
      continue;
    }
    int found = 0;
    bool whole = false;
    int closest = 0;
    int closestDiffer = 1 << 30;
    bool closestWhole = false;
    for (int heightPx = nominalPx; heightPx >= nominalPx / 2; --heightPx) {
      const PixelSet uncut = UncutTextPixels(labels.captions[i], boxPx.right - boxPx.left, heightPx);
      PixelSet inBox;
      bool outside = false;
      for (const auto& p : uncut) {
        if (shows(p)) {
          inBox.insert(p);
        } else if (p.first >= boxPx.right - boxPx.left || p.second >= boxPx.bottom - boxPx.top) {
          outside = true;
        }
      }
      int differ = 0;
      for (const auto& p : inBox) differ += drawn.count(p) == 0;
      for (const auto& p : drawn) differ += inBox.count(p) == 0;
      if (differ < closestDiffer) {
        closestDiffer = differ;
        closest = heightPx;
        closestWhole = !outside;
      }
    }
    // The scaled picture may hold a pixel of the text colour under a label:
    // a few in a hundred may differ; another height differs in hundreds.
    if (closestDiffer * 100 <= static_cast<int>(drawn.size())) {
      found = closest;
      whole = closestWhole;
    }
    if (!found) {
      fault << name << ": drawn in no Times New Roman bold of " << nominalPx / 2 << " to "
            << nominalPx << " pixels (closest: " << closest << " px, " << closestDiffer << " of "
            << drawn.size() << " text pixels differ)";
      add();
      continue;
    }
    if (!whole) {
      fault << name << ": its text in the program's font (" << found << " px) runs past its box";
      add();
    }
    if (found * 10 < nominalPx * 9) {
      fault << name << ": its font is " << found << " px, more than a tenth below " << nominalPx;
      add();
    }
  }
  return faults;
}

}  // namespace win_test
