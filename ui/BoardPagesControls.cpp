/*
 * Connects the device page's callbacks to the session. Each callback either calls a Session
 * operation or writes straight into the session's State: a board choice stores its index before
 * BoardChosen runs, and a typed range is stored with no operation called.
 */
#include "ui/BoardPagesControls.h"

namespace {

constexpr int kFirstSecondChannelItem = 2;
constexpr int kExternalClockItem = 4;

}  // namespace

BoardPagesControls::BoardPagesControls(Session& session, DevicePage& device) : session_(session), device_(device)
{
    MainWindowState& state = session_.State;
    device_.OnBoardChosen = [this, &state](int index) {
        state.DeviceIndex = index;
        session_.BoardChosen();
    };
    device_.OnResourceChosen = [this](BoardResource list, int index) { session_.ResourceChosen(list, index); };
    device_.OnTestSwitched = [this](bool test) { session_.TestAfterSetupChosen(test); };
    device_.OnManualRangeSwitched = [this](bool manual) { session_.InputRangeModeChosen(manual); };
    device_.OnRangeTyped = [&state](const std::string& text) {
        // The chosen list index becomes -1, and the typed text is kept.
        state.ChosenRangeIndex = -1;
        state.TypedRangeText = text;
    };
    device_.OnOptionChosen = [this, &state](int item, bool checked) {
        // Only item kExternalClockItem passes its tick as the external clock; any other item
        // passes the clock in force, and the second flag is true only for kFirstSecondChannelItem.
        const bool externalClock = item == kExternalClockItem ? checked : state.ExternalClock != 0;
        session_.DeviceOptionChosen(externalClock, item == kFirstSecondChannelItem);
    };
}
