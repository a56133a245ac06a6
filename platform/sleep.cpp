/*
 * Keeps the status pause atomic, so one thread may set it while another sleeps on it.
 */
#include "platform/sleep.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<DWORD> statusPauseMs{500};
}

void Sleep(DWORD ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void StatusPause()
{
    Sleep(statusPauseMs.load());
}

void SetStatusPauseMs(DWORD ms)
{
    statusPauseMs.store(ms);
}
