// What the program's forms show of themselves to other processes: the class
// of their windows and the main window's title (their timers' numbers are in
// form_ids.h). The forms use these, and so do the tests that find and drive
// them from outside.
#pragma once

namespace forms::marks {

constexpr wchar_t kFormClassName[] = L"TarnwickForm";
constexpr wchar_t kMainWindowTitle[] = L"Form1";

}  // namespace forms::marks
