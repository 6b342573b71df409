// Tarnwick idle: hands control to the forms layer with the main window as the
// start-up form. The program ends through the file menu's exit command, or
// with exit code 1 when Windows cannot make its windows.
#include <windows.h>

#include "failure_notices.h"
#include "forms.h"
#include "win32_forms_engine.h"
#include "win32_settings_store.h"

// The tests build this program a second time with a minute of idle time a
// few seconds long, to watch auto-away act under Wine; the program that
// ships knows no way to shorten it.
#ifndef TARNWICK_TEST_AUTO_AWAY_MINUTE_MS
#define TARNWICK_TEST_AUTO_AWAY_MINUTE_MS forms::Forms::kAutoAwayMinuteMs
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  forms::Win32FormsEngine engine(instance);
  forms::Win32SettingsStore settings;
  forms::Forms program(engine, TARNWICK_TEST_AUTO_AWAY_MINUTE_MS, &settings);
  if (!engine.FormClassRegistered()) forms::FailAndEnd(engine, L"Windows could not register its window class");
  program.Start();
  return engine.Run();
}
