// Real mouse and keyboard input, sent through SendInput as if from the
// hardware. Callable from any thread; each gesture leaves the receiver a
// moment to take it.
#pragma once

#include <windows.h>

#include <string>

namespace win_test {

enum class Button { kLeft, kRight, kMiddle, kSide };  // kSide: the first side button

// Screen coordinates of a client point of the window.
POINT ScreenPoint(HWND window, int clientX, int clientY);
void MoveMouse(POINT screenPx);
// Waits until the pointer stands there (a move sent has reached the system).
bool WaitForPointerAt(POINT screenPx);
void PressButton(Button button);
void ReleaseButton(Button button);
// Moves there, presses and releases.
void Click(POINT screenPx, Button button = Button::kLeft);
// Presses at from, moves to `to` in a few steps and releases there.
void DragMouse(POINT from, POINT to, Button button = Button::kLeft);

void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void PressKey(WORD virtualKey);  // down and up
// Presses the key while the modifier is held, e.g. Alt+F4.
void PressKeyWith(WORD modifier, WORD virtualKey);
// Letters, digits and spaces, typed as key presses (shift for capitals).
void TypeText(const std::wstring& text);
// Tarnwick's hotkey, Ctrl+Alt+Shift+F9: down and up, key by key as a hand
// presses it.
void PressProgramHotkey();

}  // namespace win_test
