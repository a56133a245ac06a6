// The autosave file state: the file each block goes into, numbered or one for all blocks.
#include "ui/SettingsWindowForm.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates every directory on the way to the file; the first one that could not be made (errno
// says why), or an empty text.
std::string CreateDirectoriesOnPath(const std::string& base)
{
    for (std::size_t slash = base.find('/'); slash != std::string::npos; slash = base.find('/', slash + 1)) {
        if (slash == 0)
            continue;
        const std::string directory = base.substr(0, slash);
        if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST)
            return directory;
    }
    return {};
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

int CreateDataFile(const std::string& path)
{
    return open((path + ".dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

}  // namespace

void TSettingsWindowForm::GetAutoSaveState(SaveDataAsReadyStruct& state) const
{
    state = AutoSaveFile;
}

void TSettingsWindowForm::ResetAutoSaveFile()
{
    AutoSaveFile.file = -1;
}

void TSettingsWindowForm::CloseAutoSaveFile()
{
    if (AutoSaveFile.file >= 0)
        ::close(AutoSaveFile.file);
    AutoSaveFile.file = -1;
}

QString TSettingsWindowForm::AutoSaveBaseName() const
{
    return Edit1->Text();
}

void TSettingsWindowForm::OpenNextAutoSaveFile(SaveDataAsReadyStruct& state)
{
    const std::string base = AutoSaveBaseName().toStdString();
    if (AutoSaveFile.toOneFile) {
        if (AutoSaveFile.file >= 0)
            return;
        AutoSaveFile.path = base;
    } else {
        CloseAutoSaveFile();
        // Numbering starts again at 0 for each new path and each run: files an earlier run
        // left behind are passed over, never overwritten.
        while (FileExists(base + std::to_string(AutoSaveFile.counter) + ".dat") ||
               FileExists(base + std::to_string(AutoSaveFile.counter) + ".txt"))
            ++AutoSaveFile.counter;
        AutoSaveFile.path = base + std::to_string(AutoSaveFile.counter);
    }
    // Without its folder nothing is opened: the caller tells the user which folder and why.
    AutoSaveFile.failedPath = CreateDirectoriesOnPath(base);
    AutoSaveFile.error = AutoSaveFile.failedPath.empty() ? 0 : errno;
    if (AutoSaveFile.failedPath.empty()) {
        AutoSaveFile.file = CreateDataFile(AutoSaveFile.path);
        if (AutoSaveFile.file < 0) {
            AutoSaveFile.error = errno;
            AutoSaveFile.failedPath = AutoSaveFile.path + ".dat";
        }
    }
    if (!AutoSaveFile.toOneFile)
        ++AutoSaveFile.counter;
    state = AutoSaveFile;
}
