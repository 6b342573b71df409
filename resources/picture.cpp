#include "picture.h"

#include <objbase.h>
#include <olectl.h>

#include <cstring>

namespace {

// Releases a COM interface pointer at scope exit.
template <typename T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
};

// RT_RCDATA, spelled so that it is wide whether or not UNICODE is defined.
const LPCWSTR kRcData = MAKEINTRESOURCEW(10);

IStream* StreamOverResource(HINSTANCE module, int resourceId, DWORD* size) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), kRcData);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  *size = SizeofResource(module, found);
  if (!bytes || *size == 0) return nullptr;
  // Resource memory is read-only and not an HGLOBAL, so the stream gets a copy.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, *size);
  if (!copy) return nullptr;
  void* target = GlobalLock(copy);
  std::memcpy(target, bytes, *size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return nullptr;
  }
  return stream;
}

// A plain 32-bit top-down DIB section holding a copy of `source`.
HBITMAP CopyToDibSection(HBITMAP source, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) return nullptr;

  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  bool copied = false;
  if (from && to) {
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, copy);
    copied = BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY) != FALSE;
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from) DeleteDC(from);
  if (to) DeleteDC(to);
  if (!copied) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

HBITMAP LoadPictureResource(HINSTANCE module, int resourceId) {
  // Some OleLoadPicture decoders are COM objects; balance only our own call.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  HBITMAP result = nullptr;
  {
    DWORD size = 0;
    ComPtr<IStream> stream{StreamOverResource(module, resourceId, &size)};
    ComPtr<IPicture> picture;
    short type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    BITMAP bm = {};
    if (stream.p &&
        SUCCEEDED(OleLoadPicture(stream.p, static_cast<LONG>(size), FALSE, IID_IPicture,
                                 reinterpret_cast<void**>(&picture.p))) &&
        SUCCEEDED(picture.p->get_Type(&type)) && type == PICTYPE_BITMAP &&
        SUCCEEDED(picture.p->get_Handle(&handle)) &&
        // The picture's own size is in HIMETRIC; the bitmap knows its pixels.
        GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof(bm), &bm) ==
            sizeof(bm) &&
        bm.bmWidth > 0 && bm.bmHeight > 0) {
      // The picture deletes its bitmap on release, so the caller gets a copy.
      result = CopyToDibSection(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)),
                                bm.bmWidth, bm.bmHeight);
    }
  }

  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}
