// Reading a raw data file with its description through the main window: the description sets
// up the open-data window (ApplyDescription), the window is confirmed as it stands, and the
// samples are converted and measured as an acquired block. The first input byte picks the
// number of samples in the raw file; the rest of the input is the description.
#include <QApplication>
#include <QDialog>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialogs.h"
#include "platform/sleep.h"
#include "tests/support/recording_display.h"
#include "ui/MainWindowForm.h"
#include "ui/settings/PreviewDisplay.h"

namespace {

// Every question answered as a person pressing Enter would: the default button, and the
// open-data window confirmed with what the description put into it.
class ConfirmingResponder : public DialogResponder {
public:
    int MessageBox(HWND, const std::string&, const std::string&, UINT flags) override
    {
        return DefaultMessageBoxAnswer(flags);
    }
    bool GetOpenFileName(FileDialogRequest&) override { return false; }
    bool GetSaveFileName(FileDialogRequest&) override { return false; }
    bool ChooseColor(HWND, COLORREF&) override { return false; }
    int ShowModal(QDialog& dialog) override
    {
        dialog.done(QDialog::Accepted);
        return dialog.result();
    }
};

class Program {
public:
    Program() : application_(argc_, argv_)
    {
        SetStatusPauseMs(0);
        form_ = std::make_unique<TMainWindowForm>();
        char pattern[] = "/dev/shm/quorvi-fuzz-XXXXXX";
        char fallback[] = "/tmp/quorvi-fuzz-XXXXXX";
        const char* directory = ::mkdtemp(pattern);
        if (!directory)
            directory = ::mkdtemp(fallback);
        if (!directory)
            std::abort();
        dataPath_ = std::string(directory) + "/block.dat";
        descriptionPath_ = std::string(directory) + "/block.txt";
    }

    void Read(const std::uint8_t* data, std::size_t size)
    {
        static constexpr int kSampleCounts[] = {1, 7, 256, 1024, 4096, 333};
        const int samples = size ? kSampleCounts[data[0] % 6] : 256;
        std::vector<std::int16_t> block(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i)
            block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i * 7919) ^ (size ? data[0] << 8 : 0));
        std::ofstream(dataPath_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
        std::ofstream(descriptionPath_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                   static_cast<std::streamsize>(size ? size - 1 : 0));

        FileDialogRequest request;
        request.fileName = dataPath_;
        request.filterIndex = 1;
        form_->ReadDataFile(request);
        QCoreApplication::processEvents();
    }

private:
    int argc_ = 1;
    char name_[16] = "fuzz";
    char* argv_[2] = {name_, nullptr};
    QApplication application_;
    ConfirmingResponder responder_;
    ScopedDialogResponder answers_{responder_};
    RecordingDisplay previewDisplay_;
    ScopedPreviewDisplaySource previewSource_{[this](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return &previewDisplay_;
    }};
    std::unique_ptr<TMainWindowForm> form_;
    std::string dataPath_;
    std::string descriptionPath_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and kept to the end: building the main window costs far more than a read.
    static Program* program = new Program;
    program->Read(data, size);
    return 0;
}
