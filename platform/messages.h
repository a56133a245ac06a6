#pragma once
// Posted messages and window timers. An HWND is a handle from a table of live windows
// (see window_handles.h); posting to a window that is gone fails, as on Windows.
// PostMessage may be called from any thread; the rest only from the window's own thread.
#include "quorvi/WinTypes.h"

inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr WPARAM WA_CLICKACTIVE = 2;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers WM_TIMER with wParam = id every ms milliseconds; a second call with the same id
// restarts that timer. Returns id, 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT ms);
BOOL KillTimer(HWND window, UINT_PTR id);
