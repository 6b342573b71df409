// The walk from the chat client's frame to its MDI children (its rooms, the
// welcome window), which finding the room and reading the screen name share.
#pragma once

#include <functional>

#include "window_system.h"

namespace velmora32 {

// Looks up the frame and its MDI client, then each MDI child in child order
// until `wanted` holds for one. Returns that child, or 0 when none does or
// the client has no frame or no MDI client.
WindowHandle FindClientChild(WindowSystem& windows, const std::function<bool(WindowHandle)>& wanted);

}  // namespace velmora32
