// Tarnwick as a screen reader and a keyboard user meet it: from this process,
// through oleacc, each form names its labels and text boxes, says what they
// are, where they lie at the desktop's DPI and presses them; and everything
// the mouse does, the keyboard does too. Each run has a Wine prefix of its
// own at one DPI (TARNWICK_DPI names it).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "accessible_client.h"
#include "child_variant.h"
#include "own_window.h"
#include "program_test_fixture.h"
#include "screenshot.h"

namespace program_test {
namespace {

using namespace announcement_lines;

// Child ids of the main window's labels, in its label table's order; 1 is
// the title strip.
constexpr LONG kFileChild = 2;
constexpr LONG kStartChild = 3;
constexpr LONG kCounterChild = 4;
constexpr LONG kStopChild = 5;

constexpr LONG kButton = ROLE_SYSTEM_PUSHBUTTON;
constexpr LONG kText = ROLE_SYSTEM_STATICTEXT;
constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr LONG kPopup = STATE_SYSTEM_HASPOPUP;
constexpr LONG kReadOnly = STATE_SYSTEM_READONLY;
constexpr LONG kInvisible = STATE_SYSTEM_INVISIBLE;

struct ChildCase {
  const wchar_t* name;
  LONG role;
  LONG statesOn;
  LONG statesOff;
  const wchar_t* action;  // nullptr: not ours to say (the system's edit)
  Place place;
  const wchar_t* shortcut;  // nullptr: none
  const wchar_t* value;     // nullptr: none
};

struct FormCase {
  const char* opening;  // the file menu entry that opens it; nullptr: the main window
  ProgramForm form;
  const wchar_t* name;
  std::vector<ChildCase> children;  // child ids 1, 2, ... in this order
};

const FormCase kForms[] = {
    {nullptr,
     ProgramForm::kMain,
     L"Tarnwick idle",
     {
         {L"Tarnwick idle by-Vondrel", kText, kReadOnly, kFocusable | kInvisible, L"",
          places::kTitleStrip, nullptr, nullptr},
         {L"FILE", kButton, kFocusable | kPopup, kReadOnly | kInvisible, L"Press", places::kFile,
          L"F10", nullptr},
         {L"START", kButton, kFocusable, kPopup | kReadOnly | kInvisible, L"Press",
          places::kStart, nullptr, nullptr},
         {L"0", kText, kReadOnly, kFocusable | kInvisible, L"", places::kCounter, nullptr, nullptr},
         {L"STOP", kButton, kFocusable, kPopup | kReadOnly | kInvisible, L"Press", places::kStop,
          nullptr, nullptr},
     }},
    {"set handle",
     ProgramForm::kHandleDialog,
     L"Tarnwick idle: handle",
     {
         {L"OK?", kButton, 0, kFocusable | kReadOnly | kInvisible, L"Press", places::kHandleOk,
          L"Enter", nullptr},
         {L"handle", ROLE_SYSTEM_TEXT, kFocusable, kInvisible, nullptr, places::kHandleText,
          nullptr, kFirstHandle},
     }},
    {"set reason",
     ProgramForm::kReasonDialog,
     L"Tarnwick idle: reason",
     {
         {L"set reason", kText, kReadOnly, kFocusable | kInvisible, L"", places::kReasonTitle,
          nullptr, nullptr},
         {L"OK?", kButton, 0, kFocusable | kReadOnly | kInvisible, L"Press", places::kReasonOk,
          L"Enter", nullptr},
         {L"reason", ROLE_SYSTEM_TEXT, kFocusable, kInvisible, nullptr, places::kReasonText,
          nullptr, kFirstReason},
     }},
};

// A text property read through the child's parent by its id, as a screen
// reader reads simple elements: the call's answer and the text.
using TextProperty = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
HRESULT ReadText(const Element& element, TextProperty property, std::wstring* text) {
  BSTR answer = nullptr;
  const HRESULT result = (element.object.Get()->*property)(ChildVariant(element.childId), &answer);
  *text = answer ? std::wstring(answer, SysStringLen(answer)) : L"(none)";
  SysFreeString(answer);
  return result;
}

RECT OnScreen(HWND form, const RECT& clientBox) {
  const POINT topLeft = ScreenPoint(form, clientBox.left, clientBox.top);
  return {topLeft.x, topLeft.y, topLeft.x + clientBox.right - clientBox.left,
          topLeft.y + clientBox.bottom - clientBox.top};
}

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// The strip's pixels once drawn and holding still: the title strip's text
// shows and two captures in a row agree (a busy machine paints late, and two
// captures of a strip not yet painted agree too).
Screenshot SettledStrip(HWND main) {
  Screenshot shot;
  EXPECT_TRUE(CaptureSettled(main, &shot, kWindowTimeoutMs, [](const Screenshot& now) {
    return CountPixels(now, places::kTitleStrip.BoxPx(), IsTextColour) >= 8;
  })) << "the strip was not drawn";
  return shot;
}

// Some pixel inside the box changed, and none outside it.
bool ChangedOnlyWithin(const Screenshot& before, const Screenshot& after, const RECT& box) {
  if (before.widthPx != after.widthPx || before.heightPx != after.heightPx) return false;
  bool inside = false;
  for (int y = 0; y < after.heightPx; ++y) {
    for (int x = 0; x < after.widthPx; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      if (!PtInRect(&box, POINT{x, y})) return false;
      inside = true;
    }
  }
  return inside;
}

class ProgramAccessTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (const char* wanted = std::getenv("TARNWICK_DPI")) {
      ASSERT_EQ(DesktopDpi(), std::atoi(wanted)) << "the prefix's LogPixels did not take";
    }
    ProgramTest::SetUp();
    mainObject_ = Accessible::OfWindow(main_);
    ASSERT_TRUE(mainObject_) << "no accessible object for the main window";
  }

  // Waits for exactly these lines after the ones seen so far.
  void ExpectLines(const Lines& expected) {
    ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + expected.size(), kLineTimeoutMs))
        << "lines now: " << testing::PrintToString(client_->TranscriptRawLines());
    const Lines all = client_->Transcript();
    const Lines added(all.begin() + seenLines_, all.begin() + seenLines_ + expected.size());
    EXPECT_EQ(added, expected);
    seenLines_ += expected.size();
  }

  // The main window active, as after start-up or a click on it.
  void WaitUntilMainActive() {
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, kWindowTimeoutMs))
        << "the main window is not in front";
  }

  // Gives the foreground to one of this thread's windows and lets the
  // program take in that it lost it. Under Wine a window hears of X focus
  // changes only when its thread takes in its messages, which this thread
  // does not do while it waits. News left from earlier moves is taken in
  // first: heard after the move below, it would hand the foreground to the
  // desktop. The move itself reaches the X server only when this thread
  // flushes, again by taking in its messages; the program then hears that it
  // lost the focus before it answers the message sent last.
  void TakeTheForeground(HWND window) {
    TakeInMessages();
    SetForegroundWindow(window);
    ASSERT_TRUE(
        WaitUntilTakingInMessages([&] { return GetForegroundWindow() == window; }, kWindowTimeoutMs));
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, kWindowTimeoutMs, &answer);
  }

  // Shift+F10 opens the file menu with its first entry chosen; Down goes on.
  HWND OpenFileMenuWithKeys() {
    PressKeyWith(VK_SHIFT, VK_F10);
    HWND menu = nullptr;
    WaitUntil(
        [&] {
          return (menu = OpenMenu()) != nullptr && InMenuLoop(menu) && MenuHighlightRow(menu) != -1;
        },
        kWindowTimeoutMs);
    return menu;
  }

  void ChooseWithArrows(HWND menu, int downs) {
    ASSERT_TRUE(PressDownInMenu(menu, downs)) << "Down did not move the highlight";
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs))
        << "the menu did not close";
  }

  ComScope com_;
  Accessible mainObject_;
};

// Suites named for what they check, each on the ProgramAccessTest fixture.
using ScreenReader = ProgramAccessTest;
using Keyboard = ProgramAccessTest;
using AboutBox = ProgramAccessTest;
using Focus = ProgramAccessTest;
using Hotkey = ProgramAccessTest;

// Every form's children as a screen reader reads them, where the form paints
// them at this DPI, and what lies under each one's centre.
TEST_F(ScreenReader, FormsNameTheirLabelsAndTextBoxes) {
  for (const FormCase& form : kForms) {
    SCOPED_TRACE(std::string("form ") + (form.opening ? form.opening : "main"));
    HWND window = main_;
    if (form.opening) {
      FileMenuEntry entry;
      ASSERT_TRUE(FileMenuEntryNamed(form.opening, &entry));
      ChooseWithKeys(entry);
      window = WaitForForm(form.form);
      ASSERT_NE(window, nullptr) << "the dialog did not open";
      // Hidden meanwhile (after the dialog shows), the main window's labels
      // say so.
      EXPECT_TRUE(WaitUntil(
          [&] {
            const LONG state = State(ChildElement(mainObject_, kStartChild));
            return state != -1 && (state & kInvisible) == kInvisible;
          },
          kWindowTimeoutMs))
          << "START does not say it is hidden";
    }
    const Accessible object = Accessible::OfWindow(window);
    ASSERT_TRUE(object);
    EXPECT_EQ(Name({object, CHILDID_SELF}), form.name);
    EXPECT_EQ(Role({object, CHILDID_SELF}), ROLE_SYSTEM_CLIENT);
    // The window object, which a reader speaks for the foreground window,
    // carries the same name; the window text stays as it was.
    const Accessible windowObject = Accessible::OfWindow(window, OBJID_WINDOW);
    EXPECT_EQ(Name({windowObject, CHILDID_SELF}), form.name);
    EXPECT_EQ(WindowText(window), form.opening ? L"" : L"Form1");
    ASSERT_EQ(ChildCount(object), static_cast<LONG>(form.children.size()));
    RECT client = {};
    GetClientRect(window, &client);
    const RECT formOnScreen = OnScreen(window, client);
    for (size_t i = 0; i < form.children.size(); ++i) {
      const ChildCase& c = form.children[i];
      const LONG childId = static_cast<LONG>(i + 1);
      SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
      // Every question by the child's id, as a reader asks of any child.
      const Element child = {object, childId};
      EXPECT_EQ(Name(child), c.name);
      EXPECT_EQ(Role(child), c.role);
      const LONG state = State(child);
      EXPECT_EQ(state & c.statesOn, c.statesOn) << std::hex << state;
      EXPECT_EQ(state & (c.statesOff | STATE_SYSTEM_UNAVAILABLE), 0) << std::hex << state;
      if (c.action) {
        EXPECT_EQ(DefaultAction(child), c.action);
      }
      std::wstring text;
      EXPECT_EQ(ReadText(child, &IAccessible::get_accValue, &text), c.value ? S_OK : S_FALSE);
      EXPECT_EQ(text, c.value ? c.value : L"(none)");
      if (c.action) {
        EXPECT_EQ(ReadText(child, &IAccessible::get_accKeyboardShortcut, &text),
                  c.shortcut ? S_OK : S_FALSE);
        EXPECT_EQ(text, c.shortcut ? c.shortcut : L"(none)");
      }
      const std::pair<const char*, TextProperty> noneForLabels[] = {
          {"description", &IAccessible::get_accDescription},
          {"help", &IAccessible::get_accHelp},
          {"keyboard shortcut", &IAccessible::get_accKeyboardShortcut}};
      for (const auto& [what, property] : noneForLabels) {
        const HRESULT answer = ReadText(child, property, &text);
        EXPECT_TRUE(answer == S_OK || answer == S_FALSE || answer == DISP_E_MEMBERNOTFOUND)
            << what << ": " << std::hex << answer;
      }
      // A label has no selection to take; one that takes the focus takes it.
      const HRESULT selected = object.Get()->accSelect(SELFLAG_TAKESELECTION, ChildVariant(childId));
      EXPECT_TRUE(selected == S_FALSE || selected == DISP_E_MEMBERNOTFOUND || !c.action)
          << std::hex << selected;
      if (!c.action) {
        EXPECT_NE(object.Get()->accSelect(SELFLAG_TAKEFOCUS, ChildVariant(childId)), E_INVALIDARG);
      } else if (c.statesOn & kFocusable) {
        EXPECT_EQ(object.Get()->accSelect(SELFLAG_TAKEFOCUS, ChildVariant(childId)), S_OK);
        EXPECT_TRUE(WaitUntil([&] { return (State(child) & STATE_SYSTEM_FOCUSED) != 0; },
                              kWindowTimeoutMs))
            << "the focus did not come to it";
      } else {
        EXPECT_EQ(object.Get()->accSelect(SELFLAG_TAKEFOCUS, ChildVariant(childId)),
                  DISP_E_MEMBERNOTFOUND);
      }
      // A text box has an object of its own, the same one each time, whose
      // parent is the form: walking down and up gives one tree.
      const Element own = ChildElement(object, childId);
      if (!c.action) {
        ASSERT_NE(own.object.Get(), object.Get()) << "no object of its own";
        EXPECT_EQ(Name(own), c.name);
        EXPECT_EQ(Role(own), ROLE_SYSTEM_TEXT);
        EXPECT_EQ(Value(own), c.value);
        EXPECT_TRUE(SameObject(own.object, ChildElement(object, childId).object));
        EXPECT_TRUE(SameObject(Parent(own.object), object)) << "its parent is not the form";
      }
      // A label lies where it is painted; a text box's own object gives its
      // client area, inside its border.
      const RECT expected = OnScreen(window, c.place.BoxPx());
      const RECT location = Location(child);
      RECT within = {};
      EXPECT_TRUE(c.action ? EqualRect(&location, &expected)
                           : IntersectRect(&within, &location, &expected) &&
                                 EqualRect(&within, &location))
          << Describe(location) << " where the form has " << Describe(expected);
      RECT inside = {};
      EXPECT_TRUE(IntersectRect(&inside, &location, &formOnScreen) &&
                  EqualRect(&inside, &location))
          << Describe(location) << " outside the form " << Describe(formOnScreen);
      if (c.action) {
        const POINT centre = c.place.CentrePx();
        EXPECT_EQ(ChildAt(object, ScreenPoint(window, centre.x, centre.y)), childId);
      }
    }
    if (form.opening) {
      ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kWindowTimeoutMs));
      PressKey(VK_RETURN);  // the text box has the focus: Enter is OK?
      ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) && !IsWindowVisible(window); },
                            kWindowTimeoutMs))
          << "Enter in the dialog did not bring the main window back";
    }
  }
}

// A screen reader's press runs what a click runs.
TEST_F(ScreenReader, DefaultActionsDoWhatAClickDoes) {
  ASSERT_TRUE(DoDefaultAction(ChildElement(mainObject_, kStartChild)));
  ExpectLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  ASSERT_TRUE(DoDefaultAction(ChildElement(mainObject_, kStopChild)));
  ExpectLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
  ASSERT_TRUE(DoDefaultAction(ChildElement(mainObject_, kFileChild)));
  ASSERT_TRUE(WaitUntil([&] { return OpenMenu() != nullptr; }, kWindowTimeoutMs))
      << "FILE's menu did not open";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs));
  // The counter and the title take no press.
  EXPECT_FALSE(DoDefaultAction(ChildElement(mainObject_, kCounterChild)));
}

// Tab moves the focus over FILE, START and STOP, a screen reader hears each
// move, and Space presses; Shift+F10 opens the menu with about chosen.
TEST_F(Keyboard, ReachesStartAndTheMenu) {
  WaitUntilMainActive();
  const Screenshot forTheMouse = SettledStrip(main_);
  {
    // While it hooks the program's events, this thread must keep taking
    // them: the program waits for each one to be taken.
    WinEventRecorder focusEvents(program_->ProcessId(), EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
    ASSERT_TRUE(focusEvents.Hooked());
    for (int tabs = 0; FocusedChild(mainObject_) != kStartChild; ++tabs) {
      ASSERT_LT(tabs, 3) << "Tab did not reach START";
      const LONG before = FocusedChild(mainObject_);
      PressKey(VK_TAB);
      ASSERT_TRUE(WaitUntilTakingInMessages([&] { return FocusedChild(mainObject_) != before; },
                                            kWindowTimeoutMs))
          << "Tab did not move the focus from " << before;
    }
    EXPECT_TRUE(focusEvents.WaitFor(EVENT_OBJECT_FOCUS, main_, OBJID_CLIENT, kStartChild,
                                    kWindowTimeoutMs))
        << "no focus event for START";
  }
  EXPECT_EQ(State(ChildElement(mainObject_, kStartChild)) & STATE_SYSTEM_FOCUSED,
            STATE_SYSTEM_FOCUSED);
  // Now that the keyboard is in use, the focus rectangle shows on START only.
  EXPECT_TRUE(WaitUntil(
      [&] { return ChangedOnlyWithin(forTheMouse, CaptureClient(main_), places::kStart.BoxPx()); },
      kWindowTimeoutMs))
      << "no focus rectangle on START alone";
  // START's first press loads the hidden reason dialog, which must not take
  // the keys that follow.
  PressKey(VK_SPACE);
  ExpectLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});

  const HWND menu = OpenFileMenuWithKeys();
  ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
  ChooseWithArrows(menu, 1);  // about, advertise
  ExpectLines({BannerLine(), LoginLine(kFirstHandle, kScreenName), OfferLine(), ClickHereLine()});
}

// From the keyboard alone: the reason dialog through the menu, a new reason
// typed, the hotkey bringing the dialog back from behind another window, and
// Enter taking the reason; then the hotkey brings the strip back the same
// way, with START to press.
TEST_F(Keyboard, EnterTakesTheReasonAndTheHotkeyBringsTheStripBack) {
  constexpr wchar_t kNewReason[] = L"gone fishing";
  WaitUntilMainActive();
  const HWND menu = OpenFileMenuWithKeys();
  ASSERT_NE(menu, nullptr) << "Shift+F10 opened no menu";
  ChooseWithArrows(menu, 4);  // about, advertise, website, set handle, set reason
  const HWND dialog = WaitForForm(ProgramForm::kReasonDialog);
  ASSERT_NE(dialog, nullptr) << "the reason dialog did not open";
  const HWND textBox = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, kWindowTimeoutMs));
  PressKey(VK_END);
  PressKeyWith(VK_SHIFT, VK_HOME);
  TypeText(kNewReason);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(textBox) == kNewReason; }, kWindowTimeoutMs))
      << "the text box holds " << testing::PrintToString(WindowText(textBox));
  // The hotkey finds the dialog that stands in the strip's place.
  OwnWindow other;
  TakeTheForeground(other.Frame());
  PressProgramHotkey();
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, kWindowTimeoutMs))
      << "the hotkey did not bring the reason dialog back";
  PressKey(VK_RETURN);
  // The strip comes back active; taking the foreground away before that has
  // settled would race the program's own activation.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return IsWindowVisible(main_) && !IsWindowVisible(dialog) && GetForegroundWindow() == main_;
      },
      kWindowTimeoutMs))
      << "Enter did not bring the main window back";

  TakeTheForeground(other.Frame());
  PressProgramHotkey();
  ASSERT_TRUE(WaitUntil(
      [&] { return GetForegroundWindow() == main_ && FocusedChild(mainObject_) == kStartChild; },
      kWindowTimeoutMs))
      << "the hotkey did not bring the strip back with START focused";
  PressKey(VK_SPACE);
  ExpectLines({IdleOnLine(kFirstHandle), ReasonLine(kNewReason)});
}

// The counter's name follows the minutes, and a reader watching it hears of it:
// one real minute, so at 100 % only.
TEST_F(ScreenReader, CounterNameFollowsTheMinutes) {
  if (DesktopDpi() != 96) GTEST_SKIP() << "the minute is waited for at 96 DPI only";
  constexpr DWORD kMinuteTimeoutMs = 75000;
  WinEventRecorder names(program_->ProcessId(), EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE);
  ASSERT_TRUE(names.Hooked());
  const Element counter = ChildElement(mainObject_, kCounterChild);
  ASSERT_TRUE(DoDefaultAction(ChildElement(mainObject_, kStartChild)));
  ASSERT_TRUE(names.WaitFor(EVENT_OBJECT_NAMECHANGE, main_, OBJID_CLIENT, kCounterChild,
                            kMinuteTimeoutMs))
      << "no name change of the counter within 75 s";
  EXPECT_EQ(Name(counter), L"1");
  ASSERT_TRUE(DoDefaultAction(ChildElement(mainObject_, kStopChild)));
  ASSERT_TRUE(names.WaitFor(EVENT_OBJECT_NAMECHANGE, main_, OBJID_CLIENT, kCounterChild,
                            kLineTimeoutMs))
      << "no name change when STOP set the counter back";
  EXPECT_EQ(Name(counter), L"0");
}

// While the about box has the strip disabled, its labels say so and take no
// press: neither a screen reader's nor keys already on their way to the strip.
TEST_F(AboutBox, KeepsEveryPressFromTheStrip) {
  FileMenuEntry about;
  ASSERT_TRUE(FileMenuEntryNamed("about", &about));
  ChooseWithKeys(about);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (box = FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true)); },
      kWindowTimeoutMs))
      << "no message box";
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(main_); }, kWindowTimeoutMs));
  for (const LONG child : {kFileChild, kStartChild, kStopChild}) {
    SCOPED_TRACE(child);
    const Element label = ChildElement(mainObject_, child);
    const LONG state = State(label);
    EXPECT_EQ(state & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE) << std::hex << state;
    EXPECT_EQ(state & kFocusable, 0) << std::hex << state;
    EXPECT_EQ(mainObject_.Get()->accDoDefaultAction(ChildVariant(child)), DISP_E_MEMBERNOTFOUND);
  }
  // Keys the strip had queued run in the box's loop: Space on the focus
  // label (FILE), F10, Enter.
  PostMessageW(main_, WM_KEYDOWN, VK_SPACE, 0);
  PostMessageW(main_, WM_KEYDOWN, VK_F10, 0);
  PostMessageW(main_, WM_KEYDOWN, VK_RETURN, 0);
  ExpectNewLines({});
  EXPECT_EQ(OpenMenu(), nullptr) << "a menu opened over the about box";
  const std::vector<HWND> buttons = ChildrenOfClass(box, L"Button");
  ASSERT_EQ(buttons.size(), 1u);
  SendMessageTimeoutW(buttons[0], BM_CLICK, 0, 0, SMTO_NORMAL, kWindowTimeoutMs, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(main_); }, kWindowTimeoutMs));
  EXPECT_EQ(State(ChildElement(mainObject_, kStartChild)) & STATE_SYSTEM_UNAVAILABLE, 0);
  ExpectNewLines({});
  EXPECT_EQ(OpenMenu(), nullptr);
}

// The hotkey while the about box has the strip disabled brings the box
// forward, the window that takes input, as a click on the strip would; the
// strip stays behind it, disabled, until the box's OK.
TEST_F(AboutBox, TheHotkeyBringsItForwardNotTheDisabledStrip) {
  FileMenuEntry about;
  ASSERT_TRUE(FileMenuEntryNamed("about", &about));
  ChooseWithKeys(about);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (box = FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true)); },
      kWindowTimeoutMs))
      << "no message box";
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(main_); }, kWindowTimeoutMs));
  OwnWindow other;
  TakeTheForeground(other.Frame());
  PressProgramHotkey();
  EXPECT_TRUE(WaitUntilTakingInMessages(
      [&] { return GetForegroundWindow() == box || GetForegroundWindow() == main_; },
      kWindowTimeoutMs))
      << "the hotkey brought nothing forward";
  EXPECT_EQ(GetForegroundWindow(), box) << "the disabled strip came forward";
  EXPECT_FALSE(IsWindowEnabled(main_));
  const std::vector<HWND> buttons = ChildrenOfClass(box, L"Button");
  ASSERT_EQ(buttons.size(), 1u);
  SendMessageTimeoutW(buttons[0], BM_CLICK, 0, 0, SMTO_NORMAL, kWindowTimeoutMs, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(main_); }, kWindowTimeoutMs));
}

// A strip in the background has no focused label, and the hotkey that
// brings it back makes START the focus before the window takes it: a
// reader hears START, not the label the focus had before.
TEST_F(Focus, TheHotkeyFocusesStartAloneAndTheBackgroundHasNone) {
  WaitUntilMainActive();
  PressKeyWith(VK_SHIFT, VK_TAB);  // round the end from FILE to STOP
  ASSERT_TRUE(WaitUntil([&] { return FocusedChild(mainObject_) == kStopChild; }, kWindowTimeoutMs));
  OwnWindow other;
  TakeTheForeground(other.Frame());
  EXPECT_EQ(State(ChildElement(mainObject_, kStopChild)) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_NE(FocusedChild(mainObject_), kStopChild);

  WinEventRecorder focusEvents(program_->ProcessId(), EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
  ASSERT_TRUE(focusEvents.Hooked());
  PressProgramHotkey();
  ASSERT_TRUE(WaitUntil(
      [&] {
        TakeInMessages();
        return GetForegroundWindow() == main_ && FocusedChild(mainObject_) == kStartChild;
      },
      kWindowTimeoutMs))
      << "the hotkey did not bring the strip back with START focused";
  const auto heard = [&] {
    std::vector<LONG> labels;
    for (const WinEventRecorder::Event& event : focusEvents.Events()) {
      if (event.window == main_ && event.childId != CHILDID_SELF) labels.push_back(event.childId);
    }
    return labels;
  };
  ASSERT_TRUE(WaitUntil(
      [&] {
        TakeInMessages();
        const std::vector<LONG> labels = heard();
        return std::find(labels.begin(), labels.end(), kStartChild) != labels.end();
      },
      kWindowTimeoutMs))
      << "no focus event for START";
  const std::vector<LONG> labelsHeard = heard();
  ASSERT_FALSE(labelsHeard.empty());
  EXPECT_EQ(labelsHeard.front(), kStartChild) << testing::PrintToString(labelsHeard);
}

// With "always show focus rectangles" turned on, the strip shows its focus
// on FILE from the start, not only once the keyboard has been used.
TEST_F(Focus, ShowsFromTheStartWhenTheUserAlwaysWantsIt) {
  WaitUntilMainActive();
  const Screenshot forTheMouse = SettledStrip(main_);
  struct AlwaysShowFocus {  // for this prefix, put back at the end
    AlwaysShowFocus() { Set(TRUE); }
    ~AlwaysShowFocus() { Set(FALSE); }
    static void Set(BOOL on) {
      SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)),
                            SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    }
  } alwaysShowFocus;
  ProgramProcess second;
  const HWND secondMain = second.WaitForMainWindow();
  ASSERT_NE(secondMain, nullptr) << "the second copy did not show";
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == secondMain; }, kWindowTimeoutMs));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return ChangedOnlyWithin(forTheMouse, CaptureClient(secondMain), places::kFile.BoxPx());
      },
      kWindowTimeoutMs))
      << "no focus rectangle on FILE alone";
}

// Two copies side by side: the hotkey reaches the first; once it has ended,
// the second takes the hotkey over within a few seconds.
TEST_F(Hotkey, ASecondCopyTakesItOverWhenTheFirstEnds) {
  constexpr DWORD kTakeOverMs = 15000;
  OwnWindow other;
  // Presses the hotkey, from a window of this test in front, until it brings
  // that window to the front: a copy takes the hotkey over a moment after
  // the holder has ended, and under Wine a move of the foreground between
  // two programs' top-most windows is now and then lost on the way.
  const auto hotkeyReaches = [&](HWND window) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kTakeOverMs;) {
      TakeInMessages();
      SetForegroundWindow(other.Frame());
      WaitUntilTakingInMessages([&] { return GetForegroundWindow() == other.Frame(); }, 1000);
      PressProgramHotkey();
      if (WaitUntilTakingInMessages([&] { return GetForegroundWindow() == window; }, 1000)) return true;
    }
    return false;
  };
  // The copy of the test before may have held the hotkey until it ended;
  // this copy takes it over before the second starts, so it holds it.
  ASSERT_TRUE(hotkeyReaches(main_)) << "the first copy never took the hotkey";
  auto second = std::make_unique<ProgramProcess>();
  const HWND secondMain = second->WaitForMainWindow();
  ASSERT_NE(secondMain, nullptr) << "the second copy did not show";
  ASSERT_TRUE(client_->WaitForTranscript(4, kLineTimeoutMs)) << "the second copy's login";
  EXPECT_TRUE(hotkeyReaches(main_)) << "the hotkey did not reach the first copy";

  mainObject_ = Accessible();
  program_.reset();  // ends the first copy
  EXPECT_TRUE(hotkeyReaches(secondMain)) << "the second copy never took the hotkey over";
}

}  // namespace
}  // namespace program_test
