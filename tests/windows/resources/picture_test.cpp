// Runs under Wine: the resources linked into this test are the program's own.
#include "picture.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <initializer_list>
#include <string>

#include "picture_test_ids.h"
#include "resource_ids.h"
#include "tarnwick_version.h"

namespace {

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

struct Rgb {
  int r, g, b;
};

// Reads pixels of any bitmap through a memory DC.
class PixelReader {
 public:
  explicit PixelReader(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap);
  }
  ~PixelReader() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  Rgb At(int x, int y) const {
    COLORREF c = GetPixel(dc_, x, y);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm = {};
  if (GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return {0, 0};
  return {bm.bmWidth, bm.bmHeight};
}

// JPEG blurs the thin frame lines a little, hence the tolerances.
::testing::AssertionResult IsFrameLineGrey(Rgb c) {
  for (int v : {c.r, c.g, c.b}) {
    if (v < 100 || v > 160) {
      return ::testing::AssertionFailure()
             << "(" << c.r << "," << c.g << "," << c.b << ") is not mid-grey";
    }
  }
  return ::testing::AssertionSuccess();
}

// Dark enough for light label text.
::testing::AssertionResult IsDarkUnderText(Rgb c) {
  if (c.r > 90 || c.g > 90 || c.b > 100) {
    return ::testing::AssertionFailure()
           << "(" << c.r << "," << c.g << "," << c.b << ") is not dark";
  }
  return ::testing::AssertionSuccess();
}

struct BitmapOwner {
  HBITMAP h;
  ~BitmapOwner() {
    if (h) DeleteObject(h);
  }
};

TEST(PictureResource, MainPictureHasExactSizeFrameAndTitleLine) {
  BitmapOwner picture{LoadPictureResource(Self(), IDR_MAIN_PICTURE)};
  ASSERT_NE(picture.h, nullptr);
  SIZE size = BitmapSize(picture.h);
  EXPECT_EQ(size.cx, 318);
  EXPECT_EQ(size.cy, 204);

  PixelReader pixels(picture.h);
  EXPECT_TRUE(IsFrameLineGrey(pixels.At(0, 0)));
  EXPECT_TRUE(IsFrameLineGrey(pixels.At(150, 1)));  // top frame line
  EXPECT_TRUE(IsFrameLineGrey(pixels.At(1, 150)));  // left frame line
  for (int x : {10, 226, 317}) {              // title line, across the whole width
    EXPECT_TRUE(IsFrameLineGrey(pixels.At(x, 23))) << "x " << x;
    EXPECT_TRUE(IsFrameLineGrey(pixels.At(x, 24))) << "x " << x;
  }
  EXPECT_TRUE(IsDarkUnderText(pixels.At(100, 10)));  // title strip
  EXPECT_TRUE(IsDarkUnderText(pixels.At(100, 35)));  // label row
}

TEST(PictureResource, DialogPictureHasExactSizeAndIsDark) {
  BitmapOwner picture{LoadPictureResource(Self(), IDR_DIALOG_PICTURE)};
  ASSERT_NE(picture.h, nullptr);
  SIZE size = BitmapSize(picture.h);
  EXPECT_EQ(size.cx, 78);
  EXPECT_EQ(size.cy, 487);
  // No frame: the corner is stone like the rest.
  EXPECT_TRUE(IsDarkUnderText(PixelReader(picture.h).At(0, 0)));
}

TEST(PictureResource, EachCallGivesAnIndependentBitmap) {
  BitmapOwner first{LoadPictureResource(Self(), IDR_MAIN_PICTURE)};
  BitmapOwner second{LoadPictureResource(Self(), IDR_MAIN_PICTURE)};
  ASSERT_NE(first.h, nullptr);
  ASSERT_NE(second.h, nullptr);
  EXPECT_NE(first.h, second.h);
  DeleteObject(first.h);
  first.h = nullptr;
  // The remaining one still holds the picture.
  EXPECT_TRUE(IsFrameLineGrey(PixelReader(second.h).At(0, 0)));
}

TEST(PictureResource, MissingOrUndecodableResourceGivesNull) {
  EXPECT_EQ(LoadPictureResource(Self(), 4242), nullptr);
  EXPECT_EQ(LoadPictureResource(Self(), IDR_TEST_NOT_A_PICTURE), nullptr);
  EXPECT_EQ(LoadPictureResource(Self(), IDI_PROGRAM), nullptr);  // an icon, not RCDATA
}

TEST(ProgramIcon, LoadsAt32By32WithItsDrawing) {
  HICON icon = static_cast<HICON>(
      LoadImageW(Self(), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  ASSERT_NE(icon, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  ASSERT_NE(info.hbmColor, nullptr);
  SIZE size = BitmapSize(info.hbmColor);
  EXPECT_EQ(size.cx, 32);
  EXPECT_EQ(size.cy, 32);

  // Drawn onto white: transparent corners, blue outline, grey inside the
  // triangle, blue ring, grey again in the ring's middle.
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = 32;
  bi.bmiHeader.biHeight = -32;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapOwner canvas{CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)};
  ASSERT_NE(canvas.h, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, canvas.h);
  RECT all = {0, 0, 32, 32};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
  auto at = [&](int x, int y) {
    COLORREF c = GetPixel(dc, x, y);
    return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
  };
  auto expect = [&](int x, int y, Rgb want) {
    Rgb got = at(x, y);
    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
        << "(" << x << "," << y << ") is (" << got.r << "," << got.g << "," << got.b << ")";
  };
  const Rgb white{255, 255, 255}, blue{0, 0, 255}, silver{192, 192, 192};
  expect(0, 0, white);
  expect(31, 0, white);
  expect(15, 29, blue);    // bottom edge
  expect(8, 26, silver);   // triangle, outside the ring
  expect(15, 13, blue);    // top of the ring
  expect(15, 19, silver);  // ring's middle
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

std::wstring VersionString(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return L"<no version info>";
  std::string block(size, '\0');
  if (!GetFileVersionInfoW(path, 0, size, block.data())) return L"<unreadable>";
  void* value = nullptr;
  UINT length = 0;
  std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
  if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
    return L"<missing>";
  return static_cast<const wchar_t*>(value);
}

TEST(VersionInfo, NamesTheProduct) {
  EXPECT_EQ(VersionString(L"ProductName"), L"Tarnwick idle");
  EXPECT_EQ(VersionString(L"InternalName"), L"Tarnwick");
  EXPECT_EQ(VersionString(L"OriginalFilename"), L"Tarnwick.exe");
}

// The version comes from the build (the CMake project's version, 1.0.0 reads
// "1.00"): the numbers of the fixed part, and the text built from them.
TEST(VersionInfo, CarriesTheProjectVersion) {
  std::wstring text = std::to_wstring(TARNWICK_VERSION_MAJOR) + L"." +
                      (TARNWICK_VERSION_MINOR < 10 ? L"0" : L"") +
                      std::to_wstring(TARNWICK_VERSION_MINOR);
  if (TARNWICK_VERSION_PATCH > 0) text += L"." + std::to_wstring(TARNWICK_VERSION_PATCH);
  EXPECT_EQ(text, L"" TARNWICK_VERSION_TEXT);
  EXPECT_EQ(VersionString(L"FileVersion"), text);
  EXPECT_EQ(VersionString(L"ProductVersion"), text);

  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  std::string block(GetFileVersionInfoSizeW(path, &ignored), '\0');
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  const DWORD high = MAKELONG(TARNWICK_VERSION_MINOR, TARNWICK_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, TARNWICK_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
}

// The manifest is what selects Common Controls 6 for this process: its
// activation context redirects comctl32.dll to the side-by-side copy.
TEST(Manifest, SelectsCommonControlsVersion6) {
  ACTCTX_SECTION_KEYED_DATA found = {};
  found.cbSize = sizeof(found);
  ASSERT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       L"comctl32.dll", &found))
      << "error " << GetLastError();
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(comctl, path, MAX_PATH);
  std::wstring lower(path);
  for (auto& c : lower) c = towlower(c);
  EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos)
      << std::string(lower.begin(), lower.end());
  EXPECT_NE(lower.find(L"common-controls"), std::wstring::npos);
}

}  // namespace
