// The window lookups that find the simulated client's one room, named "room",
// and its input box, as the simulated window system logs them.
#pragma once

#include "call_sequence.h"

namespace sim {

// FindChatRoom: the frame, its MDI client, then the first child window that
// has all four of a room's control classes.
inline const Calls kFindRoom = {
    "FindWindowA(AOL Frame25) -> frame",
    "FindWindowExA(frame, 0, MDIClient) -> mdi",
    "FindWindowExA(mdi, 0, AOL Child) -> room",
    "FindWindowExA(room, 0, RICHCNTL) -> room.view",
    "FindWindowExA(room, 0, _AOL_Listbox) -> room.list",
    "FindWindowExA(room, 0, _AOL_Icon) -> room.icon",
    "FindWindowExA(room, 0, _AOL_Static) -> room.static",
};

// FindChatInput: the room, then its second rich-text control.
inline const Calls kFindInput = kFindRoom + Calls{
    "FindWindowExA(room, 0, RICHCNTL) -> room.view",
    "FindWindowExA(room, room.view, RICHCNTL) -> room.box",
};

}  // namespace sim
