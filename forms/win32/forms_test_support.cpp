#include "forms_test_support.h"

#include <cstdio>

namespace forms_test {
namespace {

constexpr double kLongestWaitSeconds = 0.05;

DWORD DownFlag(Button button) {
  switch (button) {
    case Button::kLeft: return MOUSEEVENTF_LEFTDOWN;
    case Button::kRight: return MOUSEEVENTF_RIGHTDOWN;
    case Button::kMiddle: return MOUSEEVENTF_MIDDLEDOWN;
  }
  return 0;
}

DWORD UpFlag(Button button) {
  switch (button) {
    case Button::kLeft: return MOUSEEVENTF_LEFTUP;
    case Button::kRight: return MOUSEEVENTF_RIGHTUP;
    case Button::kMiddle: return MOUSEEVENTF_MIDDLEUP;
  }
  return 0;
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = dx;
  input.mi.dy = dy;
  SendInput(1, &input, sizeof(input));
}

struct FindArgs {
  const wchar_t* className;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  auto* args = reinterpret_cast<FindArgs*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[64] = {};
  wchar_t title[256] = {};
  GetClassNameW(window, className, ARRAYSIZE(className));
  GetWindowTextW(window, title, ARRAYSIZE(title));
  if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
      lstrcmpW(className, args->className) == 0 && lstrcmpW(title, args->title) == 0) {
    args->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool PumpUntil(forms::FormsEngine& engine, const std::function<bool()>& done,
               double timeoutSeconds) {
  const double start = engine.MonotonicSeconds();
  for (;;) {
    engine.DispatchPendingEvents();
    if (done()) return true;
    if (engine.MonotonicSeconds() - start > timeoutSeconds) return false;
    engine.WaitForEvents(kLongestWaitSeconds);
  }
}

void PumpFor(forms::FormsEngine& engine, double seconds) {
  PumpUntil(engine, [] { return false; }, seconds);
}

// Absolute moves are in 0..65535 over the primary screen.
void MoveMouse(POINT screenPx) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
            MulDiv(screenPx.x, 65535, width - 1), MulDiv(screenPx.y, 65535, height - 1));
}

void PressButton(Button button) { SendMouse(DownFlag(button)); }

void ReleaseButton(Button button) { SendMouse(UpFlag(button)); }

void PressKey(WORD virtualKey) {
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = virtualKey;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

POINT ScreenPoint(HWND window, int clientX, int clientY) {
  POINT point = {clientX, clientY};
  ClientToScreen(window, &point);
  return point;
}

Snapshot TakeSnapshot(HWND window) {
  Snapshot shot;
  RECT client = {};
  GetClientRect(window, &client);
  shot.widthPx = client.right;
  shot.heightPx = client.bottom;
  shot.pixels.resize(static_cast<size_t>(shot.widthPx) * shot.heightPx);
  HDC windowDc = GetDC(window);
  HDC memoryDc = CreateCompatibleDC(windowDc);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = shot.widthPx;
  info.bmiHeader.biHeight = -shot.heightPx;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memoryDc, bitmap);
  BitBlt(memoryDc, 0, 0, shot.widthPx, shot.heightPx, windowDc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* source = static_cast<const unsigned*>(bits);
  for (size_t i = 0; i < shot.pixels.size(); ++i) shot.pixels[i] = source[i] & 0xFFFFFF;
  SelectObject(memoryDc, old);
  DeleteObject(bitmap);
  DeleteDC(memoryDc);
  ReleaseDC(window, windowDc);
  return shot;
}

bool SaveBmp(const Snapshot& shot, const std::wstring& path) {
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

std::wstring SnapshotPath(const std::wstring& fileName) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"TARNWICK_SCREENSHOT_DIR", folder, MAX_PATH)) {
    GetTempPathW(MAX_PATH, folder);
  }
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + fileName;
}

HWND FindOwnWindow(const wchar_t* className, const wchar_t* title) {
  FindArgs args = {className, title, nullptr};
  EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

}  // namespace forms_test
