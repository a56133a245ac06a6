#pragma once
// Saving the block on screen, or one channel's spectrum, through the data-file writer.
#include "engine/texts/LocalText.h"

#include <string>

struct MainWindowState;

// A format of the save dialog: the writer's DataFileFormat code, the extension a name without
// one gets, and whether the file is text.
struct SaveFormat {
    int code;
    const char* extension;
    bool text;
};

// By the save dialog's filter index, counted from 1; code 0 for an index outside the list.
SaveFormat FormatOfFilter(int filterIndex);

// How a text file is laid out, as the text-format window sets it.
struct TextOptions {
    int timeMode = 0;
    int separator = 0;
    int decimalSeparator = 0;
    int digits = 4;
    int valueMode = 0;
    int timeWidth = 18;
    int dataWidth = 16;
    bool spectrum = false;
    bool fragment = false;
    bool virtualOffset = false;
};

// The window's part in a save: the text-format question, the progress of the rows and the
// errors, each told while the save is under way.
class SaveConversation {
public:
    virtual ~SaveConversation() = default;
    // The options for the writer's format `code`, asked of the user when the file is text;
    // false when the user gave the save up.
    virtual bool ChooseTextOptions(int code, bool text, TextOptions& options) = 0;
    // `description` is about to be replaced, and it is the description of `dataFile` beside it:
    // true when the user agrees to replace it all the same.
    virtual bool AgreeToReplaceDescription(const std::string& description, const std::string& dataFile) = 0;
    virtual void ShowProgress(int maximum) = 0;
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
    virtual void ShowError(const std::string& text) = 0;
};

// What is saved where, and what the window shows that the file records.
struct SaveRequest {
    std::string fileName;  // as chosen; the format's extension is added when it has none
    SaveFormat format{};
    int windowFunction = 0;  // the spectrum's window, as the processing settings choose it
    std::string board;       // the board's name for the description
};

// What the status bar says of a save: that it went through, that it failed (its error already
// shown in a box) or that the user gave it up. Never a success that did not happen.
struct SaveOutcome {
    bool saved = false;
    LocalizedText status;
};

SaveOutcome SaveFailed();
SaveOutcome SaveGivenUp();

// Writes the block on screen through state.Writer, made for request.format, which is released
// on every way out.
SaveOutcome SaveBlock(MainWindowState& state, const SaveRequest& request, SaveConversation& conversation);

// The volts of one code step and of code 0 on a board channel, by the gains last applied.
void GetChannelScale(const MainWindowState& state, int channel, float* step, float* offset);
