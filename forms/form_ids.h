// The numbers the program gives its own things on its windows: the forms'
// timers, their text boxes and the FILE menu's entries. The forms use them,
// and so do the tests that tick a timer from outside.
#pragma once

namespace forms::ids {

// Each form numbers its timers from here in its design's order: the main
// window's minute timer is its first. The hotkey's retry timer (1, on the
// main window, below these) is still numbered in win32/form_keyboard.cpp.
constexpr unsigned kFirstTimerId = 2000;
// Each form numbers its text boxes' control ids from here in its design's
// order.
constexpr int kFirstTextBoxId = 1000;
// The menu numbers its entries' commands from here in order: TrackPopupMenuEx
// returns 0 for "nothing chosen".
constexpr unsigned kFirstMenuCommand = 1;

}  // namespace forms::ids
