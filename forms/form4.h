// The menu form: never shown, it owns the file menu that FILE pops up.
//   mnufile        the menu "file"; its entries, top to bottom:
//   mnufileabout   about: the credits in a message box
//   mnufileadv     advertise: four lines into the room
//   mnufileweb     website: no command
//   lgkjgljsdfkgj  a separator
//   mnufileseth    set handle: the handle dialog in the main window's place
//   mnufilesetr    set reason: the reason dialog likewise
//   mnufileauto    auto away: a submenu of radio entries for the idle time
//                  (off, 5, 10, 15 or 30 minutes), a separator, and the check
//                  entry "when the screen locks"
//   sdlkdfw        a separator
//   mnufilexit     exit: the banner and the logout line, then the end
#pragma once

#include <string>
#include <vector>

#include "form_base.h"

namespace forms {

extern const wchar_t kToolLine[];
extern const wchar_t kAuthorEmailAddress[];
extern const wchar_t kAuthorMessengerName[];

// The about box's eight lines, separated by a carriage return alone.
std::wstring AboutText();

class Form4 : public FormBase {
 public:
  using FormBase::FormBase;

  // Opens the file menu at the mouse pointer; returns once the chosen
  // command has run to its end.
  void PopupFileMenu();
  // The exit command, for a request to close the main window; a request
  // while the exit already runs changes nothing.
  void Exit();

 private:
  FormDesign Design() override;
  const wchar_t* Description() const override { return L"the file menu's window"; }
  std::vector<MenuEntry> file();
  std::vector<MenuEntry> mnufileauto();
  void mnufileabout_Click();
  void mnufileadv_Click();
  void mnufileseth_Click();
  void mnufilesetr_Click();
  void mnufilexit_Click();

  bool exiting_ = false;
};

}  // namespace forms
