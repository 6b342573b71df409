#include "desktop_input.h"

#include "wait.h"

namespace win_test {
namespace {

// The gaps between the events of one gesture pace it as a hand would. Input
// goes to another process's queue, and nothing there shows from outside that
// the window has taken an event before the next comes; a button or key sent
// at once behind a move can meet the window still handling the move.
constexpr DWORD kInputGapMs = 60;
// The hand holds still this long before it presses and before it releases.
constexpr DWORD kHoldStillMs = 150;
// A click: the pointer comes to rest before the press, and the button stays
// down a moment, so the window takes the move, the press and the release
// one by one.
constexpr DWORD kRestBeforePressMs = 100;
constexpr DWORD kButtonDownMs = 50;
// A drag's first move gives the window time to start its drag on the press.
constexpr DWORD kPressBeforeDragMs = 200;
constexpr int kDragSteps = 4;

struct ButtonFlags {
  DWORD down;
  DWORD up;
  DWORD data;  // which side button
};

ButtonFlags FlagsOf(Button button) {
  switch (button) {
    case Button::kLeft: return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0};
    case Button::kRight: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0};
    case Button::kMiddle: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0};
    case Button::kSide: return {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1};
  }
  return {};
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = data;
  SendInput(1, &input, sizeof(input));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

POINT ScreenPoint(HWND window, int clientX, int clientY) {
  POINT point = {clientX, clientY};
  ClientToScreen(window, &point);
  return point;
}

// Absolute moves are in 0..65535 over the primary screen.
void MoveMouse(POINT screenPx) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MulDiv(screenPx.x, 65535, width - 1),
            MulDiv(screenPx.y, 65535, height - 1));
}

bool WaitForPointerAt(POINT screenPx) {
  return WaitUntil(
      [&] {
        POINT pointer = {};
        return GetCursorPos(&pointer) && pointer.x == screenPx.x && pointer.y == screenPx.y;
      },
      kWindowTimeoutMs);
}

void PressButton(Button button) { SendMouse(FlagsOf(button).down, 0, 0, FlagsOf(button).data); }

void ReleaseButton(Button button) { SendMouse(FlagsOf(button).up, 0, 0, FlagsOf(button).data); }

void Click(POINT screenPx, Button button) {
  MoveMouse(screenPx);
  Sleep(kRestBeforePressMs);
  PressButton(button);
  Sleep(kButtonDownMs);
  ReleaseButton(button);
}

void DragMouse(POINT from, POINT to, Button button) {
  MoveMouse(from);
  Sleep(kHoldStillMs);
  PressButton(button);
  Sleep(kPressBeforeDragMs);
  for (int step = 1; step <= kDragSteps; ++step) {
    MoveMouse({from.x + (to.x - from.x) * step / kDragSteps,
               from.y + (to.y - from.y) * step / kDragSteps});
    Sleep(kInputGapMs);
  }
  Sleep(kHoldStillMs);
  ReleaseButton(button);
}

void KeyDown(WORD virtualKey) {
  INPUT input = KeyInput(virtualKey, false);
  SendInput(1, &input, sizeof(input));
}

void KeyUp(WORD virtualKey) {
  INPUT input = KeyInput(virtualKey, true);
  SendInput(1, &input, sizeof(input));
}

// One call, so no other input lands between the two.
void PressKey(WORD virtualKey) {
  INPUT inputs[2] = {KeyInput(virtualKey, false), KeyInput(virtualKey, true)};
  SendInput(2, inputs, sizeof(INPUT));
  Sleep(kInputGapMs);
}

void PressKeyWith(WORD modifier, WORD virtualKey) {
  INPUT inputs[4] = {KeyInput(modifier, false), KeyInput(virtualKey, false),
                     KeyInput(virtualKey, true), KeyInput(modifier, true)};
  SendInput(4, inputs, sizeof(INPUT));
  Sleep(kInputGapMs);
}

void TypeText(const std::wstring& text) {
  for (const wchar_t c : text) {
    const SHORT scan = VkKeyScanW(c);
    const bool shift = (scan >> 8) & 1;
    if (shift) KeyDown(VK_SHIFT);
    PressKey(LOBYTE(scan));
    if (shift) KeyUp(VK_SHIFT);
  }
}

void PressProgramHotkey() {
  KeyDown(VK_CONTROL);
  KeyDown(VK_MENU);
  KeyDown(VK_SHIFT);
  PressKey(VK_F9);
  KeyUp(VK_SHIFT);
  KeyUp(VK_MENU);
  KeyUp(VK_CONTROL);
}

}  // namespace win_test
