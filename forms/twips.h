// Sizes and places on forms are given in twips, as the forms were designed;
// at the usual 96 dots per inch a pixel is 15 twips.
#pragma once

namespace forms {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

}  // namespace forms
