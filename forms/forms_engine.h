// The forms layer our windows are built on: borderless top-level forms with a
// picture, windowless labels, one text box, timers, popup menus, a message box
// and the event loop. One implementation over Win32, one simulated for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat_courier.h"
#include "event_pump.h"
#include "pointer_place.h"
#include "settings_file.h"
#include "twips.h"
#include "window_system.h"

namespace forms {

using velmora32::WindowHandle;

// Every label looks the same: transparent, system colour 14 (highlighted
// text), Times New Roman 12 point bold, left-aligned, word-wrapped inside its
// fixed box and cut off at the bottom edge.
struct LabelDesign {
  std::wstring caption;
  TwipsRect rect;
  // A click is the left button's: pressed and released over the same label.
  // No press on a label with a click handler reaches onMouseDown of the form;
  // the other buttons do nothing there.
  std::function<void()> onClick;
  std::function<void()> onMouseDown;  // a press of any button
  // A click that opens a menu: a screen reader hears of the popup, and F10,
  // Shift+F10 and the Applications key press it.
  bool opensMenu = false;
};

// A plain single-line text box with a sunken border, with no limit on its
// length; the only control that takes the keyboard focus.
struct TextBoxDesign {
  std::wstring text;
  TwipsRect rect;
  std::wstring accessibleName = {};  // what a screen reader calls it: "handle"
};

struct TimerDesign {
  int intervalMs = 0;
  bool enabled = false;
  std::function<void()> onTick;
};

enum class FirstPosition { kCenterScreen, kWindowsDefault };
enum class MousePointer { kDefault, kUpArrow };

// Resource ids of pictures and icons; 0 means none.
struct FormDesign {
  std::wstring title;
  int clientWidthTwips = 0;
  int clientHeightTwips = 0;
  FirstPosition position = FirstPosition::kWindowsDefault;
  unsigned backColorRgb = 0x000000;  // 0xRRGGBB
  int pictureId = 0;                 // drawn unscaled from the top-left, clipped
  int iconId = 0;
  MousePointer pointer = MousePointer::kDefault;
  std::function<void()> onMouseDown;  // a press of any button on the bare background
  // A request to close the form (Alt+F4, the system). The form stays loaded
  // whatever the handler does; without a handler the request is refused.
  std::function<void()> onClose;
  std::vector<LabelDesign> labels;    // later labels lie above earlier ones
  std::vector<TextBoxDesign> textBoxes;
  std::vector<TimerDesign> timers;
  // What a screen reader calls the form ("Tarnwick idle"); the title when empty.
  std::wstring accessibleName;
  // The label Enter in a text box presses, as a dialog's default button; -1: none.
  int defaultLabel = -1;
  // The main window's: the label the keyboard cue goes to when the program's
  // hotkey brings the program back. The form that has one holds the hotkey.
  int hotkeyLabel = -1;
  // While another program holds the hotkey, a look this often whether it
  // has let go (a copy of ours is waited for, not looked at).
  int foreignHotkeyRetryMs = 60000;
  // Runs when the user's session locks (true) or unlocks (false), while the
  // form watches for it (FormWindow::WatchSessionLock).
  std::function<void(bool locked)> onSessionLock;
  // Runs when the system resumes from sleep or hibernation.
  std::function<void()> onResume;
  // Runs when a watch on the lock that Windows had put off (its terminal
  // services not ready yet) is refused once they are: nothing is watched.
  std::function<void()> onSessionLockWatchLost;
};

// A loaded form: its window exists (hidden until shown) and lives until the
// process ends. Controls are addressed by their index in the design.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual WindowHandle Handle() = 0;
  // Modeless, activates the form; it is moved as little as needed to lie
  // fully on the nearest monitor's work area, and stays there when the
  // display or the work area changes while it shows.
  virtual void Show() = 0;
  // Shows the form in place of another: the first time with its top-left
  // corner on the other's, moved as little as needed to lie fully on that
  // monitor's work area; later where the user left it, moved as little as
  // needed to lie fully on the nearest monitor's work area.
  virtual void ShowInPlaceOf(FormWindow& other) = 0;
  virtual void Hide() = 0;
  virtual bool Visible() = 0;
  virtual std::wstring LabelCaption(int label) = 0;
  virtual void SetLabelCaption(int label, const std::wstring& caption) = 0;
  virtual std::wstring TextBoxText(int textBox) = 0;
  virtual void SetTextBoxText(int textBox, const std::wstring& text) = 0;
  // Enabling a running timer leaves its next tick where it was.
  virtual bool TimerEnabled(int timer) = 0;
  virtual void SetTimerEnabled(int timer, bool enabled) = 0;
  // A running timer starts its new interval afresh from now.
  virtual void SetTimerInterval(int timer, int intervalMs) = 0;
  // Asks Windows to tell the form when the session locks and unlocks, or to
  // stop telling it. False when Windows refuses to tell it (the engine's
  // LastFailureReason says why): then nothing is watched. Just after the
  // user signs in Windows answers that its terminal services are not ready
  // yet: the watch then starts once they are (onSessionLockWatchLost should
  // Windows refuse it even then).
  virtual bool WatchSessionLock(bool watch) = 0;
  // Where the form stands now, and the monitor it is on.
  virtual FormPlace Place() = 0;
  // Puts the form's top-left at a place it once had, moved as far as its
  // monitor has moved since (a monitor no longer there: the place as it
  // was); a place out of reach is brought back when the form shows.
  virtual void MoveTo(const FormPlace& place) = 0;
};

// A popup menu entry; the caption "-" makes a separator, "&" marks the access key.
struct MenuEntry {
  std::wstring caption;
  std::function<void()> onClick;  // empty: choosing it only closes the menu
  bool checked = false;
  bool radio = false;              // one of a group of which one is checked: a bullet
  std::vector<MenuEntry> submenu = {};  // not empty: the entry opens these instead
};

// The process's exit codes.
constexpr int kExitCodeOk = 0;
constexpr int kExitCodeFailed = 1;  // a window could not be made

class FormsEngine : public velmora32::EventPump {
 public:
  // Creates the form's window and controls, hidden; nullptr if Windows cannot
  // make them. The caller runs its load handler afterwards.
  virtual std::unique_ptr<FormWindow> CreateForm(const FormDesign& design) = 0;
  // Windows' own words for why it last refused to make a form, register
  // their window class or tell a form of the session's lock, as the system
  // reports the error; empty if none.
  virtual std::wstring LastFailureReason() = 0;
  // Opens the entries as a popup menu at the mouse pointer, owned by the form;
  // either mouse button chooses. Returns when the menu has closed, after the
  // chosen entry's handler has run to its end.
  virtual void PopupMenu(FormWindow& owner, const std::vector<MenuEntry>& entries) = 0;
  // A message box with an OK button and no icon; returns when it is dismissed.
  virtual void ShowMessageBox(const std::wstring& text, const std::wstring& title) = 0;
  // Ends the process at once with that exit code: no further event is handled,
  // and the call does not return.
  virtual void EndProcess(int exitCode) = 0;
  // For a program that is ending with a message: every timer stops, and from
  // now on no handler runs (no click, press, close request, tick, menu entry
  // or session end), also inside the modal loop of the message box that
  // follows.
  virtual void StopHandlers() = 0;
  // Runs the handler when Windows ends the session (log off, shut down); the
  // session does not wait for the program.
  virtual void SetSessionEndHandler(std::function<void()> onSessionEnd) = 0;
  // The window system that the automation helpers use on our own forms and
  // for reading titles; messages to the chat client go through the courier.
  virtual velmora32::WindowSystem& Windows() = 0;
  // Carries every line to the chat client.
  virtual velmora32::ChatCourier& Courier() = 0;
  // How long ago the last keyboard or mouse input reached the system, from
  // any program; counted modulo 2^32 milliseconds as Windows counts it.
  virtual std::uint32_t MsSinceLastInput() = 0;
  // Whether the system counts the chat client taking one of our lines as
  // input, so that MsSinceLastInput restarts with no key or mouse touched.
  virtual bool OwnLinesShowAsInput() = 0;
  virtual PointerPlace Pointer() = 0;
  // How long the system has slept or hibernated since it started, in
  // milliseconds: it grows only across a sleep.
  virtual std::uint64_t MsAsleep() = 0;
};

}  // namespace forms
