#pragma once
// Posted messages and window timers. An HWND is a handle from a table of live windows
// (see window_handles.h); posting to a window that is gone fails, as on Windows.
// PostMessage and SendMessage may be called from any thread (SendMessage from another thread
// waits until the window's thread has handled the message); SetTimer and KillTimer only from
// the window's own thread.
#include "quorvi/WinTypes.h"

inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr WPARAM WA_CLICKACTIVE = 2;

// Returns FALSE when the window is gone.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers at once and returns the receiver's result; 0 when the window is gone.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers WM_TIMER with wParam = id every ms milliseconds (0 counts as 1; unlike Windows, periods
// under 10 ms are kept); a second call with the same id restarts that timer. The timer ends with
// the window.
// Returns id; 0 on failure (a window that is gone, or id 0).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT ms);
// FALSE when no such timer runs.
BOOL KillTimer(HWND window, UINT_PTR id);
