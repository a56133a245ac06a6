// The window half of saving the block on screen: the settings window's Save button and its dialog,
// the writer made from its library, the text-format window asked, the progress shown and the
// outcome told.
#include "engine/SaveData.h"

#include "engine/ComponentProblem.h"
#include "engine/DataFileTexts.h"
#include "platform/sleep.h"
#include "quorvi/ISaveFile.h"
#include "platform/qt/dialogs.h"
#include "ui/FileFormatWindows.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
#include "ui/StatusTexts.h"
#include "ui/QtText.h"
#include "ui/SaveProgressWindow.h"

#include <optional>

namespace {

constexpr LocalText kNoDataToSave{"Sorry, there are no valid data to save at the moment.",
                                  "Извините, но в данный момент корректные данные отсутствуют"};

// %1 the description, %2 the data file it describes.
constexpr LocalText kReplaceDescription{
    "%1 is the description of the data file %2 beside it: without it, the data file no longer opens as it was "
    "saved.\nReplace %1?",
    "%1 - описание файла данных %2, лежащего рядом: без него файл данных больше не откроется так, как был "
    "записан.\nЗаменить %1?"};

// Makes the text-format window on first use, owned by the main form, and returns that same window
// afterwards, so fields that are not reset before a save keep the choices of the save before.
TFormAsciiFmt& TextFormatWindow(TMainWindowForm& form)
{
    if (!FormAsciiFmt)
        FormAsciiFmt = new TFormAsciiFmt(&form);
    return *FormAsciiFmt;
}

TextOptions ReadTextOptions(const TFormAsciiFmt& window, int code)
{
    TextOptions options;
    // Spectrum counts only when the box is both ticked and enabled. When it counts, the time and
    // value modes are forced to 0 whatever their radio groups show.
    options.spectrum = window.CheckBoxWriteFFT->Checked() && window.CheckBoxWriteFFT->isEnabled();
    options.timeMode = options.spectrum ? 0 : window.RadioGroupModeWriteTime->ItemIndex();
    options.valueMode = options.spectrum ? 0 : window.RadioGroupValues->ItemIndex();
    options.digits = window.CSpinEditCntCharAfter->value();
    options.fragment = window.CheckBoxSaveFragment->Checked();
    options.virtualOffset = window.CheckBoxVirtualOffs->Checked();
    // Only Text, Csv and Asc read a separator and the decimal separator, and only Text reads the
    // column widths. Any other code leaves those fields as TextOptions sets them.
    switch (static_cast<DataFileFormat>(code)) {
    case DataFileFormat::Text:
        options.separator = window.RadioGroupTXTSeparatorType->ItemIndex();
        options.timeWidth = window.CSpinEditTXTLngthTime->value();
        options.dataWidth = window.CSpinEditTXTLgthData->value();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    case DataFileFormat::Csv:
        options.separator = window.RadioGroupCSVSeparatorType->ItemIndex();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    case DataFileFormat::Asc:
        options.separator = window.RadioGroupASCSeparatorType->ItemIndex();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    default: break;
    }
    return options;
}

// The text-format window, the progress window and the error boxes of one save.
class SaveWindows : public SaveConversation {
public:
    explicit SaveWindows(TMainWindowForm& form) : form_(form) { }

    // When text is false the window is never shown, but the options are still read from its fields
    // as they stand, after the resets below. So a non-text save gets spectrum, fragment and
    // virtual offset cleared, and otherwise the last choices made.
    bool ChooseTextOptions(int code, bool text, TextOptions& options) override
    {
        TFormAsciiFmt& textWindow = TextFormatWindow(form_);
        textWindow.SetLanguage(form_.State.Language);
        // Without spectrum mode the FFT box is cleared and disabled, so ReadTextOptions cannot
        // report a spectrum.
        if (!form_.State.SpectrumMode) {
            textWindow.CheckBoxWriteFFT->SetChecked(false);
            textWindow.CheckBoxWriteFFT->setEnabled(false);
        } else {
            textWindow.CheckBoxWriteFFT->setEnabled(true);
        }
        textWindow.CheckBoxSaveFragment->SetChecked(false);
        textWindow.CheckBoxVirtualOffs->SetChecked(false);
        // Virtual offset is always cleared and disabled here. A fragment can be chosen only while
        // the plot is zoomed.
        textWindow.CheckBoxVirtualOffs->setEnabled(false);
        textWindow.CheckBoxSaveFragment->setEnabled(form_.State.Zoomed != 0);
        if (text)
            textWindow.ShowFormatPage(static_cast<DataFileFormat>(code));
        // A cancelled text-format window gives up the save before any option is read.
        if (text && ::ShowModal(textWindow) != QDialog::Accepted)
            return false;

        Sleep(40);
        form_.repaint();
        options = ReadTextOptions(textWindow, code);
        return true;
    }
    bool AgreeToReplaceDescription(const std::string& description, const std::string& dataFile) override
    {
        const std::string text = FormatText(kReplaceDescription, form_.State.Language, {description, dataFile});
        // MB_DEFBUTTON2 makes No the default button, so pressing Enter keeps the existing
        // description.
        return MessageBox(form_.Handle(), text, AppTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    }
    void ShowProgress(int maximum) override
    {
        progress_.emplace(ProgressWindowOf(&form_), QText(SavingCaption, form_.State.Language), maximum);
    }
    // SetProgressMaximum, StepProgress and EndProgress dereference progress_, so ShowProgress must
    // come first. EndProgress destroys the ProgressShown.
    void SetProgressMaximum(int maximum) override { progress_->SetMaximum(maximum); }
    void StepProgress() override { progress_->Step(); }
    void EndProgress() override { progress_.reset(); }
    void ShowError(const std::string& text) override { form_.ShowDataFileError(text); }

private:
    TMainWindowForm& form_;
    std::optional<ProgressShown> progress_;
};

// Saves the block under the name and format chosen in the save dialog, through a writer of
// its own from the data-file library.
SaveOutcome SaveChosenFile(TMainWindowForm& form, const FileDialogRequest& dialog)
{
    // Without the writer library the save fails at once, before a request is built.
    MainWindowState& state = form.State;
    if (!state.OrvanstorFactory) {
        form.ShowDataFileError(NoWriterLibraryText(state.Language));
        return SaveFailed();
    }
    SaveRequest request;
    request.fileName = dialog.fileName;
    request.format = FormatOfFilter(dialog.filterIndex);
    // The format code is copied to a local because the writer factory receives its address, cast
    // to an integer, as its creation parameter.
    int code = request.format.code;
    // The writer is kept in the shared state, which SaveBlock receives with the request. A null
    // result ends the save with the library's own error text.
    state.Writer = static_cast<ISaveFile*>(
        state.OrvanstorFactory->CreateInstance("ISaveFile", reinterpret_cast<std::intptr_t>(&code)));
    if (!state.Writer) {
        form.ShowDataFileError(WriterLibraryErrorText(state.Language, state.OrvanstorFactory));
        return SaveFailed();
    }
    request.windowFunction = state.WindowFunction;
    request.board = state.ChosenDeviceName();
    // SaveWindows lives only for this call, so its progress window cannot outlast the save.
    SaveWindows windows(form);
    return SaveBlock(state, request, windows);
}

}  // namespace

void TMainWindowForm::ShowDataFileError(const std::string& text)
{
    MessageBox(Handle(), text, AppTitle, MB_OK | MB_ICONERROR);
}

void TMainWindowForm::GetChannelScale(int channel, float* step, float* offset)
{
    ::GetChannelScale(State, channel, step, offset);
}

void TMainWindowForm::WriteToDisk(const FileDialogRequest& dialog)
{
    // The outcome's status text goes to panel 0 whether the save succeeded or failed. The bar
    // repaints at once instead of waiting for the event loop.
    status_->SetStatusPanelText(0, SaveChosenFile(*this, dialog).status);
    StatusBar1->repaint();
}

FileDialogRequest TMainWindowForm::DataSaveDialog() const
{
    FileDialogRequest request;
    request.owner = Handle();
    // The order is the writer's format by filter index (FormatOfFilter, engine/SaveData.h).
    request.filter = SaveDialogFilter.For(State.Language);
    request.defaultExtension = "dat";
    request.filterIndex = 1;
    return request;
}

void TMainWindowForm::BitBtnSaveClick(QObject*)
{
    // Without valid data no dialog opens and the status bar is left as it was.
    if (!State.DataValid) {
        MessageBox(Handle(), kNoDataToSave.For(State.Language), AppTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    FileDialogRequest request = DataSaveDialog();
    // Closing the dialog without a name records SaveGivenUp's status in panel 0.
    if (!GetSaveFileName(request)) {
        status_->SetStatusPanelText(0, SaveGivenUp().status);
        return;
    }
    // The main window is repainted where the closed dialog was before a possibly long write
    // begins.
    repaint();
    WriteToDisk(request);
}
