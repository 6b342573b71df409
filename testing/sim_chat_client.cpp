#include "sim_chat_client.h"

#include "chat_client_marks.h"

namespace sim {

using namespace chat_client;  // the client's window classes

SimChatClient::SimChatClient(SimWindowSystem& windows)
    : windows_(windows),
      frame_(windows.Create(0, kFrameClass, "frame", L"Simulated chat client")),
      mdi_(windows.Create(frame_, kMdiClientClass, "mdi")) {}

WindowHandle SimChatClient::AddChild(const std::string& name, const std::wstring& title,
                                     const std::vector<std::string>& childClasses) {
  const WindowHandle child = windows_.Create(mdi_, kChildClass, name, title);
  // Created last-first, so that the controls end up in the order given.
  for (auto it = childClasses.rbegin(); it != childClasses.rend(); ++it) {
    windows_.Create(child, *it, name + "." + *it);
  }
  return child;
}

SimChatRoom& SimChatClient::AddRoom(const std::string& name, int entersNeeded) {
  auto room = std::make_unique<SimChatRoom>();
  SimChatRoom& r = *room;
  r.entersNeeded = entersNeeded;
  r.window = windows_.Create(mdi_, kChildClass, name, L"Lobby");
  windows_.Create(r.window, kStaticClass, name + ".static");
  windows_.Create(r.window, kIconClass, name + ".icon");
  windows_.Create(r.window, kListClass, name + ".list");
  r.box = windows_.Create(r.window, kRichTextClass, name + ".box");
  r.view = windows_.Create(r.window, kRichTextClass, name + ".view");
  windows_.At(r.box).onEnter = [this, &r] {
    SimWindow& box = windows_.At(r.box);
    if (box.text.empty() || r.entersNeeded == 0) return;
    if (++r.entersSeen < r.entersNeeded) return;
    r.entersSeen = 0;
    const std::wstring line = windows_.FromAnsi(box.text);
    r.transcript.push_back(line);
    transcript_.push_back(line);
    times_.push_back(clock_ ? clock_() : 0.0);
    box.text.clear();
  };
  rooms_.push_back(std::move(room));
  return r;
}

}  // namespace sim
