// Autosave: every block read is written to the data file the settings window opened, with a
// description beside it that tells how to read the samples back.
#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "Classes/kvconfig.h"
#include "platform/files.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <unistd.h>
#include <vector>

namespace {

const char* const DataFormatComment =
    "Формат данных: 8 цифр в следующей последовательности;1: Количество байт на одно измерение;2: Количество "
    "сдвигов вправо, необходимое чтобы младший бит аналогового сигнала стал на 0-ой бит данных;3: Маска для "
    "аналогового сигнала(сдвиг не используется);4: Количество бит аналогового сигнала;5: Количество сдвигов "
    "вправо, необходимое чтобы младший бит цифрового сигнала стал на 0-ой бит данных;6: Маска для цифрового "
    "сигнала(сдвиг не используется);7: Количество бит цифрового сигнала;8: 1 - Аналоговые данные знаковые 0 - "
    "беззнаковые";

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

int BitsForDescription(TMainWindowForm& form)
{
    int bits = 0;
    if (!form.State.ADC || form.State.ADC->Param(ADCP_BITS, &bits) <= 0)
        bits = form.State.AdcBits;
    return bits >= 1 && bits <= 16 ? bits : 16;
}

float RangeForDescription(TMainWindowForm& form)
{
    float range = 0.0f;
    if (!form.State.ADC || form.State.ADC->Param(ADCP_INPUT_RANGE, &range) <= 0 || range == 0.0f)
        range = form.State.InputRange;
    return range;
}

// The gain of each board channel as the gain controls show it: the rows of the gains
// pop-up when gains are set per channel.
void ShownGains(TMainWindowForm& form, int gains[MAX_CHANNELS])
{
    std::fill(gains, gains + MAX_CHANNELS, 1);
    if (!form.SpeedButtonGains->isHidden() && form.GainsPopup) {
        const int rows = std::min(form.GainsPopup->RowCount(), MAX_CHANNELS);
        for (int i = 0; i < rows; ++i) {
            const int gain = form.GainsPopup->ShownGain(i);
            gains[i] = gain > 0 ? gain : 1;
        }
    } else if (!form.ComboBoxGain->isHidden() && form.ComboBoxGain->isEnabled()) {
        std::fill(gains, gains + MAX_CHANNELS, GainOfText(form.ComboBoxGain->Text()));
    }
}

std::vector<double> ChannelRanges(TMainWindowForm& form, int channels)
{
    int gains[MAX_CHANNELS];
    ShownGains(form, gains);
    const float range = RangeForDescription(form);
    const int first = std::min(ChannelOfText(form.ComboBoxCh->Text(), form.State.AppliedFirstChannel),
                               ChannelOfText(form.ComboBoxCh1->Text(), form.State.AppliedFirstChannel));
    std::vector<double> ranges(static_cast<size_t>(channels));
    for (int i = 0; i < channels; ++i) {
        const int channel = first + i;
        const int gain = channel >= 0 && channel < MAX_CHANNELS ? gains[channel] : 1;
        ranges[static_cast<size_t>(i)] = static_cast<double>(range) / gain;
    }
    return ranges;
}

// True when every entry was written.
bool WriteDescription(TMainWindowForm& form, const std::string& name)
{
    KvConfigWork_Class description;
    description.Load(name);
    if (!description.OpenForWrite(true))
        return false;
    const int channels = std::clamp(form.State.ChannelCount, 0, MAX_CHANNELS);
    const int bits = BitsForDescription(form);
    const bool softwareTrigger = form.State.SyncOn && form.State.SoftSync;
    bool ok = description.WriteFloat("SamplingFrequency", form.State.HeaderRate, DescriptionRateComment);
    if (softwareTrigger) {
        ok &= description.WriteInt("ChannelCount", channels, DescriptionChannelsComment, false);
        const int format[4] = {2, bits, 1, 16 - bits};
        ok &= description.WriteIntArray("SampleFormat", format, 4, DescriptionSampleFormatComment, false);
    } else {
        ok &= description.WriteInt("ChannelNumber ", channels, DescriptionChannelsComment, false);
        const int format[8] = {2, 16 - bits, (0xFFFF >> (16 - bits)) << (16 - bits), bits, 0, 0xFFFF >> bits,
                               16 - bits, 1};
        ok &= description.WriteIntArray("DataFormat", format, 8, DataFormatComment, false);
    }
    const std::vector<double> ranges = ChannelRanges(form, channels);
    ok &= description.WriteDoubleArray("SamplesRanges", ranges.data(), channels, DescriptionRangesComment);
    ok &= description.WriteString("BoardName", form.Settings->ComboBoxDevice->Text().toStdString().c_str(),
                                  DescriptionBoardComment);
    ok &= description.WriteString("StartTime", DescriptionTimeText(form.State.LastStartTime).c_str(),
                                  DescriptionStartTimeComment);
    return description.OpenForWrite(false) && ok;
}

// Writes the block; on failure the file is cut back to where the block began, so that it
// holds whole blocks only, and errno tells why.
bool WriteBlock(int file, const short* samples, std::size_t count)
{
    const off_t start = lseek(file, 0, SEEK_CUR);
    const char* bytes = reinterpret_cast<const char*>(samples);
    std::size_t left = count * sizeof(short);
    while (left > 0) {
        const ssize_t written = write(file, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            if (start >= 0 && ftruncate(file, start) == 0)
                lseek(file, start, SEEK_SET);
            errno = error;
            return false;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

void TMainWindowForm::AutoSaveBlock()
{
    Settings->GetAutoSaveState(State.AutoSaveState);
    Settings->OpenNextAutoSaveFile(State.AutoSaveState);
    const int file = State.AutoSaveState.file;
    if (file < 0) {
        const bool folder = State.AutoSaveState.failedPath != State.AutoSaveState.path + ".dat";
        StopAutoSave(folder ? AutoSaveNoFolderText : AutoSaveStoppedText,
                     FileErrorText(State.AutoSaveState.failedPath, State.AutoSaveState.error), false);
        return;
    }
    // The first failure ends the block: nothing is written after it.
    std::string failure;
    bool dataWritten = false;
    std::string writing = State.AutoSaveState.path + ".txt";
    try {
        if (!State.AutoSaveState.path.empty() && !WriteDescription(*this, writing)) {
            failure = FileErrorText(writing, errno);
        } else {
            writing = State.AutoSaveState.path + ".dat";
            const std::size_t wanted = static_cast<std::size_t>(std::max(State.PendingBlock, 0)) *
                                       static_cast<std::size_t>(std::max(State.ChannelCount, 0));
            const std::size_t count = std::min(wanted, static_cast<std::size_t>(std::max(State.Samples.GetSize(), 0)));
            dataWritten = WriteBlock(file, State.Samples.ItemPtr(0), count);
            if (!dataWritten)
                failure = FileErrorText(writing, errno);
        }
    } catch (const std::exception& error) {
        failure = writing + ": " + error.what();
    } catch (...) {
        failure = writing + ": " + AutoSaveUnexpectedText.For(State.Language);
    }
    if (failure.empty() && State.AutoSaveState.toOneFile)
        return;
    ::close(file);
    State.AutoSaveState.file = -1;
    Settings->ResetAutoSaveFile();
    if (!failure.empty())
        StopAutoSave(AutoSaveStoppedText, failure, !dataWritten && !State.AutoSaveState.toOneFile);
}

void TMainWindowForm::StopAutoSave(const LocalText& what, const std::string& failure, bool dropBlockFiles)
{
    State.AutoSave = 0;
    Settings->CheckBox6->SetChecked(false);
    if (dropBlockFiles) {
        std::remove((State.AutoSaveState.path + ".dat").c_str());
        std::remove((State.AutoSaveState.path + ".txt").c_str());
    }
    ShowDataFileError(what.For(State.Language) + failure + AutoSaveKeptText.For(State.Language));
}
