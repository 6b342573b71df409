// A screen reader's view of Tarnwick's forms, from this process: the forms'
// accessible objects through oleacc, their focus and events, as NVDA or
// Narrator reach them.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace win_test {

// {618736E0-3C3D-11CF-810C-00AA00389B71}; the import library's
// IID_IAccessible is an import thunk under MinGW's static linking.
constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// One reference to an IAccessible, released at the end.
class Accessible {
 public:
  Accessible() = default;
  explicit Accessible(IAccessible* object) : object_(object) {}
  Accessible(const Accessible& other);
  Accessible& operator=(Accessible other);
  ~Accessible();
  // The window's object (OBJID_CLIENT unless told), asked from this process.
  static Accessible OfWindow(HWND window, LONG objectId = OBJID_CLIENT);

  explicit operator bool() const { return object_ != nullptr; }
  IAccessible* Get() const { return object_; }

 private:
  IAccessible* object_ = nullptr;
};

// One element: an object and a child id in it (CHILDID_SELF for the object).
struct Element {
  Accessible object;
  LONG childId = CHILDID_SELF;
};

// Whether two references name one object (COM's identity, across processes
// too).
bool SameObject(const Accessible& one, const Accessible& other);
// The object's parent, or none.
Accessible Parent(const Accessible& object);

// The element of child childId: its own object when it has one.
Element ChildElement(const Accessible& parent, LONG childId);
LONG ChildCount(const Accessible& object);
std::wstring Name(const Element& element);
std::wstring Value(const Element& element);
LONG Role(const Element& element);   // -1 if none
LONG State(const Element& element);  // -1 if none
std::wstring DefaultAction(const Element& element);
RECT Location(const Element& element);  // screen pixels; empty if none
bool DoDefaultAction(const Element& element);
// The focused child id of an object (CHILDID_SELF for itself), -1 for none
// or for a child of its own object.
LONG FocusedChild(const Accessible& object);
// The child id at a screen point, -1 for none or another object.
LONG ChildAt(const Accessible& object, POINT screenPx);

// Joins COM for the test's thread.
class ComScope {
 public:
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// Records the WinEvents of one process, out of context, as a screen reader
// hooks them; they arrive while this thread pumps its messages.
class WinEventRecorder {
 public:
  struct Event {
    DWORD event;
    HWND window;
    LONG objectId;
    LONG childId;
  };
  WinEventRecorder(DWORD processId, DWORD firstEvent, DWORD lastEvent);
  ~WinEventRecorder();
  WinEventRecorder(const WinEventRecorder&) = delete;
  WinEventRecorder& operator=(const WinEventRecorder&) = delete;

  bool Hooked() const { return hook_ != nullptr; }
  // Pumps messages until an event like that has come; it is used up.
  bool WaitFor(DWORD event, HWND window, LONG objectId, LONG childId, DWORD timeoutMs);
  const std::vector<Event>& Events() const { return events_; }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId,
                               LONG childId, DWORD thread, DWORD timeMs);
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Event> events_;
  static WinEventRecorder* recording_;  // one at a time
};

}  // namespace win_test
