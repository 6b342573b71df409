// The system's own words for an error code from GetLastError.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

// The message Windows has for the code, in the user's language, without its
// closing line break; empty for ERROR_SUCCESS or a code Windows has no words
// for.
std::wstring SystemErrorText(DWORD error);

}  // namespace forms
