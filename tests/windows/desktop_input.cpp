#include "desktop_input.h"

namespace wintest {
namespace {

DWORD DownFlag(Button button) {
  switch (button) {
    case Button::kLeft: return MOUSEEVENTF_LEFTDOWN;
    case Button::kRight: return MOUSEEVENTF_RIGHTDOWN;
    case Button::kMiddle: return MOUSEEVENTF_MIDDLEDOWN;
  }
  return 0;
}

DWORD UpFlag(Button button) {
  switch (button) {
    case Button::kLeft: return MOUSEEVENTF_LEFTUP;
    case Button::kRight: return MOUSEEVENTF_RIGHTUP;
    case Button::kMiddle: return MOUSEEVENTF_MIDDLEUP;
  }
  return 0;
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = dx;
  input.mi.dy = dy;
  SendInput(1, &input, sizeof(input));
}

void SendKey(WORD virtualKey, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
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

void PressButton(Button button) { SendMouse(DownFlag(button)); }

void ReleaseButton(Button button) { SendMouse(UpFlag(button)); }

void KeyDown(WORD virtualKey) { SendKey(virtualKey, false); }

void KeyUp(WORD virtualKey) { SendKey(virtualKey, true); }

// One call, so no other input lands between the two.
void PressKey(WORD virtualKey) {
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = virtualKey;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace wintest
