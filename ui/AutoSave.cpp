// The window half of autosave: the gains and channels the controls show go with each block to
// the engine, and a failure stops autosave with the user told why.
#include "engine/AutoSave.h"

#include "engine/DataFileTexts.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"

#include <algorithm>

namespace {

// A gain as a combo box shows it; a text that is no number above 0 counts as gain 1, so that
// a block is never lost to it and no range is divided by zero.
int GainOfText(const QString& text)
{
    bool ok = false;
    const int gain = text.trimmed().toInt(&ok);
    return ok && gain > 0 ? gain : 1;
}

int ChannelOfText(const QString& text, int fallback)
{
    bool ok = false;
    const int channel = text.trimmed().toInt(&ok);
    return ok ? channel : fallback;
}

// The gain of each board channel as the gain controls show it: the rows of the gains
// pop-up when gains are set per channel.
void ShownGains(TMainWindowForm& form, int gains[MAX_CHANNELS])
{
    std::fill(gains, gains + MAX_CHANNELS, 1);
    if (form.State.GainsPerChannelShown && form.GainsPopup) {
        const int rows = std::min(form.GainsPopup->RowCount(), MAX_CHANNELS);
        for (int i = 0; i < rows; ++i) {
            const int gain = form.GainsPopup->ShownGain(i);
            gains[i] = gain > 0 ? gain : 1;
        }
    } else if (form.State.GainChoiceShown && form.ComboBoxGain->isEnabled()) {
        std::fill(gains, gains + MAX_CHANNELS, GainOfText(form.ComboBoxGain->Text()));
    }
}

AutoSaveShown ShownForAutoSave(TMainWindowForm& form)
{
    AutoSaveShown shown;
    ShownGains(form, shown.gains);
    shown.firstChannel = std::min(ChannelOfText(form.ComboBoxCh->Text(), form.State.AppliedFirstChannel),
                                  ChannelOfText(form.ComboBoxCh1->Text(), form.State.AppliedFirstChannel));
    shown.board = form.Settings->ComboBoxDevice->Text().toStdString();
    return shown;
}

}  // namespace

void TMainWindowForm::AutoSaveBlock()
{
    Settings->GetAutoSaveState(State.AutoSaveState);
    Settings->OpenNextAutoSaveFile(State.AutoSaveState);
    const AutoSaveOutcome outcome = WriteAutoSaveBlock(State, ShownForAutoSave(*this));
    if (outcome.fileClosed)
        Settings->ResetAutoSaveFile();
    if (outcome.stopped)
        StopAutoSave(*outcome.stopped, outcome.failure, outcome.dropBlockFiles);
}

void TMainWindowForm::StopAutoSave(const LocalText& what, const std::string& failure, bool dropBlockFiles)
{
    State.AutoSave = 0;
    Settings->CheckBox6->SetChecked(false);
    if (dropBlockFiles)
        RemoveAutoSaveBlockFiles(State.AutoSaveState.path);
    ShowDataFileError(what.For(State.Language) + failure + AutoSaveKeptText.For(State.Language));
}
