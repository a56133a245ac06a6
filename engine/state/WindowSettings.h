#pragma once
// The window places, the configuration in use, typed sizes and rates, autosave and the
// texts that describe the program and the board.
#include "Classes/mlist.h"
#include "engine/HeldBoardKeys.h"
#include "engine/state/AutoSaveFile.h"
#include "engine/state/ConfigRequest.h"
#include "engine/state/Limits.h"
#include "engine/texts/LocalText.h"
#include "quorvi/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

struct WindowSettings {
    int MinFormWidth = 0;
    int MinFormHeight = 0;
    int MainWindowRect[4] = {};
    // The windows' places and whether they are shown, as the window takes them just before a
    // configuration is saved: left and top of the frame, width and height of the client.
    std::uint8_t MainWindowMaximised = 0;
    int ParamWindowRect[4] = {};
    int MarkerWindowRect[4] = {};
    int SetupWindowPos[2] = {};
    std::uint8_t ParamWindowShown = 0;
    std::uint8_t MarkersWindowShown = 0;
    std::uint8_t FirstResize = 1;
    std::uint8_t StayOnTop[3] = {};
    // The loaded configuration's board keys while its board is not set up here.
    HeldBoardKeys ConfiguredBoard;
    // What the last configuration loaded asked for (the windows' places and what the board's
    // lists resolve); the fields above and the other records hold what is in force.
    ConfigRequest Requested;
    // Started while another copy runs, and no board was set up here since: the configuration is that
    // copy's, and closing leaves it alone.
    std::uint8_t BoardWithOtherCopy = 0;
    char UserConfigFile[MAX_PATH] = "user.cfg";
    std::string ConfigSaveNotice;    // what the last configuration save had to tell; empty: saved as asked
    LocalizedText ConfigLoadNotice;  // why the last configuration was not used; empty: it was
    LocalizedText StartFileNotice;   // which file the start read in place of its own; empty: its own
    MSimpleList<int> UserBlockSizes;
    MSimpleList<float> UserRates;
    int TypedBlockSize = 0;
    float TypedRate = 0.0f;
    // The stored gains and channels in force when the last load began, which a file without them
    // leaves: the board's set-up during the load starts its lists afresh.
    std::array<int, MAX_CHANNELS> GainsBeforeLoad{};
    std::array<int, 3> ChannelsBeforeLoad{};
    int ColorSchemeIndex = 0;
    std::uint8_t AutoSave = 0;
    SaveDataAsReadyStruct AutoSaveState;
    std::string VersionText;
    std::string BoardCaption;
    std::string BoardIdentity;   // the name and serial lines of BoardCaption; empty: not connected
    std::string LibraryVersion;  // a.b.c.d of the driver library, empty when it does not say
};
