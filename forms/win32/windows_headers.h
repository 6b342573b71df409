// windows.h for the forms layer. windows.h maps MessageBox to MessageBoxW,
// which would rename the engine's member in some files and not in others.
#pragma once

#include <windows.h>
#undef MessageBox
