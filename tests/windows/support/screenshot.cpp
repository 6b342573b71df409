#include "screenshot.h"

#include <cstdio>
#include <utility>

#include "wait.h"

namespace win_test {

int CountPixels(const Screenshot& shot, RECT area, bool (*matches)(unsigned)) {
  int count = 0;
  for (int y = area.top; y < area.bottom && y < shot.heightPx; ++y) {
    for (int x = area.left; x < area.right && x < shot.widthPx; ++x) count += matches(shot.At(x, y));
  }
  return count;
}

bool IsTextColour(unsigned rgb) {
  const COLORREF text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const unsigned red = GetRValue(text), green = GetGValue(text), blue = GetBValue(text);
  return rgb == ((red << 16) | (green << 8) | blue);
}

bool IsMidGrey(unsigned rgb) {
  for (int shift : {0, 8, 16}) {
    const unsigned channel = (rgb >> shift) & 0xFF;
    if (channel < 96 || channel > 170) return false;
  }
  return true;
}

bool IsDark(unsigned rgb) {
  return ((rgb >> 16) & 0xFF) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100;
}

Screenshot Capture(HDC source, POINT origin, SIZE size) {
  Screenshot shot;
  shot.widthPx = size.cx;
  shot.heightPx = size.cy;
  shot.pixels.resize(static_cast<size_t>(shot.widthPx) * shot.heightPx);
  HDC memoryDc = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = shot.widthPx;
  info.bmiHeader.biHeight = -shot.heightPx;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memoryDc, bitmap);
  BitBlt(memoryDc, 0, 0, shot.widthPx, shot.heightPx, source, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const unsigned*>(bits);
  for (size_t i = 0; i < shot.pixels.size(); ++i) shot.pixels[i] = pixels[i] & 0xFFFFFF;
  SelectObject(memoryDc, old);
  DeleteObject(bitmap);
  DeleteDC(memoryDc);
  return shot;
}

// Read from the screen: what the user sees, whoever owns the window.
Screenshot CaptureClient(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  HDC screenDc = GetDC(nullptr);
  const Screenshot shot = Capture(screenDc, origin, {client.right, client.bottom});
  ReleaseDC(nullptr, screenDc);
  return shot;
}

bool CaptureSettled(HWND window, Screenshot* shot, DWORD timeoutMs,
                    const std::function<bool(const Screenshot&)>& ready) {
  *shot = CaptureClient(window);
  return WaitUntil(
      [&] {
        Screenshot again = CaptureClient(window);
        const bool settled = again.pixels == shot->pixels;
        *shot = std::move(again);
        return settled && (!ready || ready(*shot));
      },
      timeoutMs);
}

bool SaveBmp(const Screenshot& shot, const std::wstring& path) {
  const int rowBytes = (shot.widthPx * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof(header);
  header.biWidth = shot.widthPx;
  header.biHeight = shot.heightPx;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + rowBytes * shot.heightPx;
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) return false;
  fwrite(&file, sizeof(file), 1, out);
  fwrite(&header, sizeof(header), 1, out);
  std::vector<unsigned char> row(rowBytes, 0);
  for (int y = shot.heightPx - 1; y >= 0; --y) {
    for (int x = 0; x < shot.widthPx; ++x) {
      const unsigned pixel = shot.At(x, y);
      row[x * 3] = pixel & 0xFF;
      row[x * 3 + 1] = (pixel >> 8) & 0xFF;
      row[x * 3 + 2] = (pixel >> 16) & 0xFF;
    }
    fwrite(row.data(), 1, row.size(), out);
  }
  return fclose(out) == 0;
}

bool LoadBmp(const std::wstring& path, Screenshot* shot) {
  FILE* in = _wfopen(path.c_str(), L"rb");
  if (!in) return false;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER header = {};
  bool read = fread(&file, sizeof(file), 1, in) == 1 &&
              fread(&header, sizeof(header), 1, in) == 1 && file.bfType == 0x4D42 && header.biBitCount == 24 && header.biWidth > 0 &&
              header.biHeight > 0 && fseek(in, static_cast<long>(file.bfOffBits), SEEK_SET) == 0;
  if (read) {
    shot->widthPx = header.biWidth;
    shot->heightPx = header.biHeight;
    shot->pixels.assign(static_cast<size_t>(shot->widthPx) * shot->heightPx, 0);
    std::vector<unsigned char> row((shot->widthPx * 3 + 3) & ~3);
    for (int y = shot->heightPx - 1; read && y >= 0; --y) {  // bottom-up
      read = fread(row.data(), 1, row.size(), in) == row.size();
      for (int x = 0; read && x < shot->widthPx; ++x) {
        shot->pixels[static_cast<size_t>(y) * shot->widthPx + x] =
            row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
      }
    }
  }
  fclose(in);
  return read;
}

std::wstring ScreenshotPath(const std::wstring& fileName) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TARNWICK_SCREENSHOT_DIR", folder, MAX_PATH)) {
    GetTempPathW(MAX_PATH, folder);
  }
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + fileName;
}

}  // namespace win_test
