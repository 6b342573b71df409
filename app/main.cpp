// Tarnwick idle: hands control to the forms layer with the main window as the
// start-up form. The program ends through the file menu's exit command.
#include "windows_headers.h"

#include "forms.h"
#include "win32_forms_engine.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  forms::Win32FormsEngine engine(instance);
  forms::Forms program(engine);
  program.Start();
  return engine.Run();
}
