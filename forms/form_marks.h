// What the program's forms show of themselves to other processes: the class
// of their windows, the main window's title and how their timers are
// numbered. The forms use these, and so do the tests that find and drive
// them from outside.
#pragma once

namespace forms::marks {

constexpr wchar_t kFormClassName[] = L"TarnwickForm";
constexpr wchar_t kMainWindowTitle[] = L"Form1";
// Each form numbers its timers from here in its design's order: the main
// window's minute timer is its first.
constexpr unsigned kFirstTimerId = 2000;

}  // namespace forms::marks
