// The second-copy guard of the start-up.
#include "ui/SecondCopyGuard.h"

#include "Classes/loadcfg.h"
#include "engine/session/SessionView.h"
#include "platform/qt/dialogs.h"
#include "platform/single_instance.h"

#include <cstring>

namespace {

constexpr const char* kSecondCopyQuestion =
    "По крайней мере одна копия Quorvi уже загружена,\nпоэтому не произойдёт никакого конфигурирования\n"
    "программы для избежания конфликтов.\nПродолжить загрузку программы?\n\n"
    "At least one instance of Quorvi is already running\nso there won't be any selfconfiguration performed to\n"
    "avoid any conflicts between instances.\nContinue loading program?";

void PublishProgramDirectory(HANDLE mapping, const char* directory)
{
    if (void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) {
        std::memcpy(view, directory, std::strlen(directory) + 1);
        UnmapViewOfFile(view);
    }
}

// True when the running copy published exactly this directory.
bool RunsFromSameDirectory(void* view, const char* directory)
{
    const char* published = static_cast<const char*>(view);
    const std::size_t length = strnlen(published, INSTANCE_MAPPING_SIZE);
    return length < INSTANCE_MAPPING_SIZE && std::strcmp(published, directory) == 0;
}

}  // namespace

HANDLE InstanceMutex = nullptr;

bool IsAnotherInstanceRunning()
{
    InstanceMutex = CreateMutex(nullptr, FALSE, INSTANCE_MUTEX_NAME);
    return GetLastError() == ERROR_ALREADY_EXISTS;
}

// The copy that made the mapping holds the board and keeps the mapping until it closes. Making
// it, or finding it made, is one step between copies: a copy started after the board's copy
// has closed makes it anew and holds the board, whichever copies still run without one.
bool RunSecondCopyGuard(HWND owner, HANDLE& fileMapping, bool& anotherCopyRuns)
{
    anotherCopyRuns = IsAnotherInstanceRunning();
    char directory[MAX_PATH] = {};
    if (!GetProgramDir(directory, MAX_PATH, nullptr))
        directory[0] = '\0';
    fileMapping = nullptr;
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, INSTANCE_MAPPING_SIZE,
                                       INSTANCE_MAPPING_NAME);
    // Without a mapping the mutex alone tells whether another copy runs.
    if (!mapping)
        return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        anotherCopyRuns = false;
        fileMapping = mapping;
        PublishProgramDirectory(mapping, directory);
        return true;
    }
    anotherCopyRuns = true;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    bool goOn = true;
    if (view && RunsFromSameDirectory(view, directory))
        goOn = MessageBox(owner, kSecondCopyQuestion, AppTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    else
        anotherCopyRuns = false;
    if (view)
        UnmapViewOfFile(view);
    CloseHandle(mapping);
    return goOn;
}

LocalizedText BoardHeldStatus()
{
    static constexpr LocalText kHeldStatus{
        "The board is held by the other running copy; data files can still be opened",
        "Плата занята другой запущенной копией; файлы данных можно открывать"};
    return Localized(kHeldStatus);
}

LocalizedText BoardHeldCaption()
{
    static constexpr LocalText kHeldCaption{" [board held by the other copy, files only]",
                                            " [плата у другой копии, только файлы]"};
    return [](int language) { return AppTitle + kHeldCaption.For(language); };
}
