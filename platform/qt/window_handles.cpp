#include "platform/qt/window_handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/qt/window_table.h"

namespace {

std::mutex tableMutex;
std::unordered_map<std::uintptr_t, QObject*> windows;
std::unordered_map<QObject*, std::uintptr_t> handles;
// Handles are never reused, so a stale one can never reach a newer window.
std::uintptr_t nextHandle = 0x10;

void Forget(std::uintptr_t handle)
{
    std::lock_guard lock(tableMutex);
    const auto found = windows.find(handle);
    if (found == windows.end())
        return;
    handles.erase(found->second);
    windows.erase(found);
}

}  // namespace

WindowMessageEvent::WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam)
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

HWND RegisterWindow(QObject* window)
{
    if (!window)
        return nullptr;
    std::uintptr_t handle;
    {
        std::lock_guard lock(tableMutex);
        if (const auto found = handles.find(window); found != handles.end())
            return reinterpret_cast<HWND>(found->second);
        handle = nextHandle++;
        windows.emplace(handle, window);
        handles.emplace(window, handle);
    }
    // Direct, so that the handle is gone before QObject removes the object's posted events:
    // a post that races the destruction either lands before that removal or fails.
    QObject::connect(window, &QObject::destroyed, [handle] { Forget(handle); });
    return reinterpret_cast<HWND>(handle);
}

void UnregisterWindow(HWND window)
{
    Forget(reinterpret_cast<std::uintptr_t>(window));
}

QObject* WindowObject(HWND window)
{
    std::lock_guard lock(tableMutex);
    const auto found = windows.find(reinterpret_cast<std::uintptr_t>(window));
    return found == windows.end() ? nullptr : found->second;
}

bool WithLiveWindow(HWND window, const std::function<void(QObject*)>& action)
{
    std::lock_guard lock(tableMutex);
    const auto found = windows.find(reinterpret_cast<std::uintptr_t>(window));
    if (found == windows.end())
        return false;
    action(found->second);
    return true;
}
