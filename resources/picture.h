// Background pictures stored as RCDATA JPEGs in the executable.
#pragma once

#include <windows.h>

// Decodes the JPEG in RCDATA resource `resourceId` of `module` into a bitmap
// of the picture's own pixel size. The caller owns the bitmap (DeleteObject);
// nullptr when the resource is missing or cannot be decoded.
HBITMAP LoadPictureResource(HINSTANCE module, int resourceId);
