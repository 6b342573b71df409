#include "form4.h"

#include "announcement_lines.h"
#include "auto_away.h"
#include "velmora32.h"

namespace forms {

using namespace announcement_lines;

const wchar_t kToolLine[] = L"made with C++ and the Win32 API";
const wchar_t kAuthorEmailAddress[] = L"vondrel@tarnwick.example";
const wchar_t kAuthorMessengerName[] = L"VondrelTarnwick";

std::wstring AboutText() {
  const std::wstring lines[] = {
      L"Tarnwick idle",
      L"coded by-Vondrel",
      kToolLine,
      std::wstring(L"website-[") + kWebPageAddress + L"]",
      L"Orvix Productions",
      std::wstring(L"email-") + kAuthorEmailAddress,
      std::wstring(L"aim-") + kAuthorMessengerName,
      // One line, its literal split in two to fit.
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      L"sup? this is a pretty good idler i made it has a handle set and reason set too have fun "
      L"with it",
  };
  std::wstring text;
  for (const std::wstring& line : lines) {
    if (!text.empty()) text += L'\r';
    text += line;
  }
  return text;
}

FormDesign Form4::Design() {
  FormDesign d;
  d.title = L"Form4";
  d.clientWidthTwips = 4800;
  d.clientHeightTwips = 3600;
  return d;
}

// The entries of the menu "file", top to bottom; website has no command.
std::vector<MenuEntry> Form4::file() {
  return {
      {L"&about", [this] { mnufileabout_Click(); }},
      {L"&advertise", [this] { mnufileadv_Click(); }},
      {L"&website", nullptr},
      {L"-", nullptr},  // lgkjgljsdfkgj
      {L"&set handle", [this] { mnufileseth_Click(); }},
      {L"&set reason", [this] { mnufilesetr_Click(); }},
      {L"a&uto away", nullptr, false, false, mnufileauto()},
      {L"-", nullptr},  // sdlkdfw
      {L"&exit", [this] { mnufilexit_Click(); }},
  };
}

// The choice as it stands when the menu opens; every entry has its own access
// key within the submenu. A choice is a confirmed setting: it is saved.
std::vector<MenuEntry> Form4::mnufileauto() {
  const int minutes = forms_.autoAway().IdleMinutes();
  const auto idleEntry = [this, minutes](const wchar_t* caption, int choice) {
    return MenuEntry{caption,
                     [this, choice] {
                       forms_.autoAway().SetIdleMinutes(choice);
                       forms_.SaveSettings();
                     },
                     minutes == choice, true};
  };
  const bool onLock = forms_.autoAway().OnLock();
  return {
      idleEntry(L"&off", 0),
      idleEntry(L"after &5 minutes idle", 5),
      idleEntry(L"after 1&0 minutes idle", 10),
      idleEntry(L"after &15 minutes idle", 15),
      idleEntry(L"after &30 minutes idle", 30),
      {L"-", nullptr},
      {L"&when the screen locks",
       [this, onLock] {
         forms_.autoAway().SetOnLock(!onLock);
         forms_.SaveSettings();
       },
       onLock},
  };
}

void Form4::PopupFileMenu() { engine_.PopupMenu(Window(), file()); }

void Form4::mnufileabout_Click() { engine_.ShowMessageBox(AboutText(), kApplicationTitle); }

void Form4::mnufileadv_Click() {
  lines_.Send(BannerLine());
  velmora32::Pause(engine_, kLinePauseSeconds);
  const std::wstring handle = forms_.Handle();
  lines_.Send(LoginLine(handle, velmora32::ReadScreenName(windows())));
  velmora32::Pause(engine_, kLinePauseSeconds);
  lines_.Send(OfferLine());
  velmora32::Pause(engine_, kLinePauseSeconds);
  lines_.Send(ClickHereLine());
}

// A dialog takes the main window's place until its OK.
void Form4::mnufileseth_Click() { forms_.ShowHandleDialog(); }

void Form4::mnufilesetr_Click() { forms_.ShowReasonDialog(); }

void Form4::Exit() {
  if (!exiting_) mnufilexit_Click();
}

// Handlers nested in the banner's wait and the pause run as ever; from the
// logout line on, nothing more is posted and the exit only waits to end.
void Form4::mnufilexit_Click() {
  if (lines_.LoggedOut()) return;  // chosen again in the exit's final wait
  exiting_ = true;
  lines_.Send(BannerLine());
  velmora32::Pause(engine_, kLinePauseSeconds);
  const std::wstring handle = forms_.Handle();
  // The lines still queued, these two included, get a last chance to go out.
  lines_.PostLogoutLine(LogoutLine(handle, velmora32::ReadScreenName(windows())));
  velmora32::ChatCourier& courier = engine_.Courier();
  velmora32::WaitForCourier(courier, engine_, velmora32::kExitDrainSeconds);
  // Never end in the middle of a line: that would leave our line in the chat
  // box and lose the user's half-typed text. What still waits is given up;
  // the line in hand stops its Enter attempts and puts the text back, a few
  // messages to the client. A client hung outright answers none of them: the
  // wait ends at its bound and the program ends with that line in the box.
  courier.GiveUp();
  velmora32::WaitForCourier(courier, engine_, velmora32::kExitLineEndSeconds);
  engine_.EndProcess(kExitCodeOk);
}

}  // namespace forms
