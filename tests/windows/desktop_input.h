// Real mouse and keyboard input for tests under Wine, sent through SendInput
// as if from the hardware. Callable from any thread.
#pragma once

#include <windows.h>

namespace wintest {

enum class Button { kLeft, kRight, kMiddle };

// Screen coordinates of a client point of the window.
POINT ScreenPoint(HWND window, int clientX, int clientY);
void MoveMouse(POINT screenPx);
void PressButton(Button button);
void ReleaseButton(Button button);
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void PressKey(WORD virtualKey);  // down and up

}  // namespace wintest
