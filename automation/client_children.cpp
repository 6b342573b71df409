#include "client_children.h"

#include "chat_client_marks.h"

namespace velmora32 {

using chat_client::kChildClass;
using chat_client::kFrameClass;
using chat_client::kMdiClientClass;

// Both lookups are made every time, in this order.
WindowHandle FindClientChild(WindowSystem& windows, const std::function<bool(WindowHandle)>& wanted) {
  const WindowHandle frame = windows.FindTopLevel(kFrameClass);
  const WindowHandle client = windows.FindChild(frame, 0, kMdiClientClass);
  if (frame == 0 || client == 0) return 0;
  for (WindowHandle child = windows.FindChild(client, 0, kChildClass); child != 0;
       child = windows.FindChild(client, child, kChildClass)) {
    if (wanted(child)) return child;
  }
  return 0;
}

}  // namespace velmora32
