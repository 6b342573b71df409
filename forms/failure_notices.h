// What the user is told in a message box when Windows refuses the program
// something, with the system's reason, so that a user's report says why as
// well as what.
#pragma once

#include <string>

#include "forms_engine.h"

namespace forms {

// The program cannot go on: tells the user what failed and ends it with exit
// code 1. Does not return.
void FailAndEnd(FormsEngine& engine, const std::wstring& what);

// Windows refused to tell the program when the screen locks: auto-away
// "when the screen locks" stays off.
void TellLockWatchRefused(FormsEngine& engine);

}  // namespace forms
