// Resource ids shared by the resource script and the code (plain macros, so
// that the resource compiler can read this file too).
#pragma once

#define IDI_PROGRAM 1           // the program icon, 32 x 32, 16 colours
#define IDR_MAIN_PICTURE 101    // RCDATA: JPEG, 318 x 204, main window and reason dialog
#define IDR_DIALOG_PICTURE 102  // RCDATA: JPEG, 78 x 487, handle dialog
