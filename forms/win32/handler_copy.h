// Calling a form's handler safely while it may nest.
#pragma once

#include <utility>

namespace forms {

// Calls the handler through a copy of it: the handler may run nested loops
// (a menu, a message box, a line's wait) that reach its owner again and
// replace or destroy the stored one meanwhile. Returns whether there was one.
template <typename Handler, typename... Args>
bool CallCopyOf(const Handler& handler, Args&&... args) {
  const Handler copy = handler;
  if (!copy) return false;
  copy(std::forward<Args>(args)...);
  return true;
}

}  // namespace forms
