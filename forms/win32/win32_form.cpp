// Win32Form's life: its window class, its window and text boxes made from
// the design, its showing and its place on the desktop, its labels'
// captions and their press, and its text boxes' texts. Messages are routed
// in form_window_proc.cpp; the layout at a DPI, the timers, the lock watch,
// the keyboard, the own drag and the accessible objects are units of their
// own that it composes.
#include "win32_form.h"

#include <cstddef>
#include <utility>

#include "form_dpi.h"
#include "form_ids.h"
#include "handler_copy.h"
#include "form_marks.h"
#include "form_placement.h"
#include "picture.h"
#include "win32_window_system.h"

namespace forms {
namespace {

using marks::kFormClassName;
constexpr DWORD kTextBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// EM_SETLIMITTEXT's 0: as long as the control can hold, not 32,767 characters.
constexpr WPARAM kNoTextLimit = 0;

// The window rectangle of a window of that size, placed as the design asks.
RECT FirstWindowRect(const FormDesign& design, SIZE size) {
  const int width = size.cx;
  const int height = size.cy;
  if (design.position != FirstPosition::kCenterScreen) {
    return {CW_USEDEFAULT, CW_USEDEFAULT, width, height};  // right/bottom hold the size
  }
  RECT work = {};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  return {left, top, width, height};
}

void SetFormIcon(HWND window, HINSTANCE instance, int iconId) {
  if (iconId == 0) return;
  // Shared icons belong to the module: nothing to destroy.
  const auto load = [&](int sizeMetricX, int sizeMetricY) {
    return reinterpret_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                              GetSystemMetrics(sizeMetricX),
                                              GetSystemMetrics(sizeMetricY), LR_SHARED));
  };
  if (HICON big = load(SM_CXICON, SM_CYICON)) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  }
  if (HICON small = load(SM_CXSMICON, SM_CYSMICON)) {
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
}

}  // namespace

bool Win32Form::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  // No CS_DBLCLKS: a quick second press is a press like any other.
  windowClass.lpfnWndProc = &Win32Form::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kFormClassName;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Win32Form::IsFormWindow(HWND window) {
  wchar_t className[64] = {};
  if (!window || !GetClassNameW(window, className, ARRAYSIZE(className))) return false;
  return lstrcmpW(className, kFormClassName) == 0;
}

std::unique_ptr<Win32Form> Win32Form::Create(HINSTANCE instance, const FormDesign& design,
                                             std::function<void()> onSessionEnd,
                                             MenuAnchor& menuAnchor, DWORD* error) {
  std::unique_ptr<Win32Form> form(
      new Win32Form(design, std::move(onSessionEnd), menuAnchor, error));
  if (!form->CreateWindowAndControls(instance, design, error)) return nullptr;
  return form;
}

Win32Form::Win32Form(const FormDesign& design, std::function<void()> onSessionEnd,
                     MenuAnchor& menuAnchor, DWORD* lastFailure)
    : upArrowPointer_(design.pointer == MousePointer::kUpArrow),
      onMouseDown_(design.onMouseDown),
      onClose_(design.onClose),
      onSessionEnd_(std::move(onSessionEnd)),
      onResume_(design.onResume),
      menuAnchor_(menuAnchor),
      layout_(design, labels_, textBoxes_),
      timers_(design.timers),
      sessionLock_(design.onSessionLock, design.onSessionLockWatchLost, lastFailure),
      keyboard_(labels_, textBoxes_, design.defaultLabel, design.hotkeyLabel,
                design.foreignHotkeyRetryMs) {
  for (const LabelDesign& label : design.labels) {
    labels_.push_back({label.rect, {label.caption, {}}, label.onClick, label.onMouseDown,
                       label.opensMenu});
  }
  accessibleName_ = design.accessibleName;
}

bool Win32Form::CreateWindowAndControls(HINSTANCE instance, const FormDesign& design,
                                        DWORD* error) {
  if (design.pictureId != 0) layout_.TakePicture(LoadPictureResource(instance, design.pictureId));

  // Laid out first for the primary monitor, where the window opens; once it
  // exists, for the monitor it has opened on.
  layout_.LayOutAt(DpiOfMonitor(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)));
  const RECT place = FirstWindowRect(design, layout_.WindowSizeAt(layout_.Dpi()));
  // WM_NCCREATE stores this in the window, so messages reach us from here on.
  CreateWindowExW(kFormExStyle, kFormClassName, design.title.c_str(), kFormStyle, place.left,
                  place.top, place.right, place.bottom, nullptr, nullptr, instance, this);
  if (!hwnd_) {
    *error = GetLastError();
    return false;
  }
  SetFormIcon(hwnd_, instance, design.iconId);

  for (size_t i = 0; i < design.textBoxes.size(); ++i) {
    HWND edit = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", design.textBoxes[i].text.c_str(), kTextBoxStyle, 0, 0, 0, 0,
        hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::kFirstTextBoxId + i)), instance,
        nullptr);
    if (!edit) {
      *error = GetLastError();
      return false;
    }
    SendMessageW(edit, EM_SETLIMITTEXT, kNoTextLimit, 0);
    textBoxes_.push_back({edit, design.textBoxes[i].rect, design.textBoxes[i].accessibleName});
  }
  layout_.LayOutAt(DpiOfWindow(hwnd_));
  accessibleObjects_.AnswerForTextBoxes();
  keyboard_.SetUp();
  timers_.StartDesigned();
  return true;
}

Win32Form::~Win32Form() {
  keyboard_.ReleaseHotkey();
  sessionLock_.Watch(false);  // while the window it registered is there
  if (hwnd_) DestroyWindow(hwnd_);
}

WindowHandle Win32Form::Handle() { return velmora32::ToWindowHandle(hwnd_); }

// The suggested place keeps the window under the pointer while it is dragged
// across monitors. Its size is the system's own scaling where Windows does
// not ask us first (WM_GETDPISCALEDSIZE, Windows 10), so ours wins.
void Win32Form::OnDpiChanged(int dpi, const RECT& suggested) {
  layout_.LayOutAt(dpi);
  const SIZE window = layout_.WindowSizeAt(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, window.cx, window.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each showing brings back a form the user could no longer reach.
void Win32Form::Show() {
  layout_.FollowMonitor(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
  BringBackIntoReach();
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);  // SW_SHOW does not activate a form already shown
}

// The first opening, in the other form's place, was never placed by the
// user: the form opens there fully on the work area. Later openings keep it
// where the user left it while they can still reach it there.
void Win32Form::ShowInPlaceOf(FormWindow& other) {
  const HWND otherHwnd = velmora32::ToHwnd(other.Handle());
  RECT there = {};
  if (!placed_ && GetWindowRect(otherHwnd, &there)) {
    placed_ = true;
    // Sized for the monitor it opens on before it is placed there.
    layout_.FollowMonitor(MonitorFromWindow(otherHwnd, MONITOR_DEFAULTTONEAREST));
    PlaceOnWorkArea(hwnd_, {there.left, there.top},
                    MonitorFromWindow(otherHwnd, MONITOR_DEFAULTTONEAREST));
  }
  Show();
}

void Win32Form::BringBackIntoReach() {
  RECT own = {};
  if (!GetWindowRect(hwnd_, &own)) return;
  if (WithinReach(own, MonitorRects(), TwipsToPixels(kGrabHeightTwips, layout_.Dpi()))) return;
  PlaceOnWorkArea(hwnd_, {own.left, own.top}, MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST));
}

FormPlace Win32Form::Place() {
  RECT own = {};
  GetWindowRect(hwnd_, &own);
  FormPlace place;
  place.left = own.left;
  place.top = own.top;
  MonitorOfPlace(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), place);
  return place;
}

void Win32Form::MoveTo(const FormPlace& place) {
  const POINT at = PlaceOnMonitorsNow(place);
  SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::Hide() { ShowWindow(hwnd_, SW_HIDE); }

bool Win32Form::Visible() { return IsWindowVisible(hwnd_) != FALSE; }

std::wstring Win32Form::LabelCaption(int label) {
  return ValidLabel(label) ? labels_[label].text.caption : std::wstring();
}

void Win32Form::SetLabelCaption(int label, const std::wstring& caption) {
  if (!ValidLabel(label)) return;
  const bool renamed = labels_[label].text.caption != caption;
  labels_[label].text.caption = caption;
  if (renamed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, ChildIdOfLabel(label));
  // Above 100 % a longer caption may need the labels' font a pixel smaller.
  const bool refitted = layout_.Dpi() != kDefaultDpi && layout_.FitLabelFont();
  InvalidateRect(hwnd_, refitted ? nullptr : &labels_[label].text.boxPx, FALSE);
}

std::wstring Win32Form::TextBoxText(int textBox) {
  if (!ValidTextBox(textBox)) return std::wstring();
  const int length = GetWindowTextLengthW(textBoxes_[textBox].window);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(textBoxes_[textBox].window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void Win32Form::SetTextBoxText(int textBox, const std::wstring& text) {
  if (ValidTextBox(textBox)) SetWindowTextW(textBoxes_[textBox].window, text.c_str());
}

bool Win32Form::WatchSessionLock(bool watch) { return sessionLock_.Watch(watch); }

bool Win32Form::TimerEnabled(int timer) { return timers_.Enabled(timer); }

void Win32Form::SetTimerEnabled(int timer, bool enabled) { timers_.SetEnabled(timer, enabled); }

void Win32Form::SetTimerInterval(int timer, int intervalMs) {
  timers_.SetInterval(timer, intervalMs);
}

std::vector<LabelText> Win32Form::PaintedLabels() const {
  std::vector<LabelText> painted;
  painted.reserve(labels_.size());
  for (const FormLabel& label : labels_) painted.push_back(label.text);
  return painted;
}

// A form disabled under a message box takes no press: neither keys nor a
// screen reader's press that was on its way when the box opened. A menu the
// label opens from the keyboard or a screen reader comes out below it.
bool Win32Form::PressLabel(int label, bool anchorMenu) {
  if (!ValidLabel(label) || !IsWindowEnabled(hwnd_)) return false;
  if (!labels_[label].onClick) return false;
  if (anchorMenu && labels_[label].opensMenu) {
    RECT box = labels_[label].text.boxPx;
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&box), 2);
    menuAnchor_.Set(box);
  }
  CallCopyOf(labels_[label].onClick);
  menuAnchor_.Clear();
  return true;
}

AccessibleLabel Win32Form::Label(int label) const {
  const FormLabel& shown = labels_[label];
  return {shown.text.caption, shown.text.boxPx, static_cast<bool>(shown.onClick), shown.opensMenu};
}

bool Win32Form::ValidLabel(int label) const {
  return label >= 0 && static_cast<size_t>(label) < labels_.size();
}
bool Win32Form::ValidTextBox(int textBox) const {
  return textBox >= 0 && static_cast<size_t>(textBox) < textBoxes_.size();
}

}  // namespace forms
