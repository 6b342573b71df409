/* Stands in for the system's wtsapi32.dll beside a copy of the program: it
   refuses to tell a window of the session's lock as Windows does shortly
   after logon, before its terminal services are ready. Wine's own always
   agrees, so a test cannot make it refuse otherwise. */
#include <windows.h>

__declspec(dllexport) BOOL WINAPI WTSRegisterSessionNotification(HWND window, DWORD flags) {
  (void)window;
  (void)flags;
  SetLastError(RPC_S_INVALID_BINDING);
  return FALSE;
}

__declspec(dllexport) BOOL WINAPI WTSUnRegisterSessionNotification(HWND window) {
  (void)window;
  return TRUE;
}
