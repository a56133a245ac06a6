#pragma once
// The input page connected to the session: a person's choice of a pair, a coupling, an offset,
// the impedance or a start mode goes to the session's records, and the page shows what they
// hold; the burst rate is chosen on the vertical pop-up slider.
#include "engine/session/Session.h"
#include "ui/controls/PageControl.h"
#include "ui/settings/InputPage.h"

#include <cstdint>
#include <functional>

class InputPageControls {
public:
    // showRateBox: the rate box shown in the slider's place (an external start gives the rate
    // from outside, so it can only be typed).
    InputPageControls(Session& session, InputPage& page, TPageControl& tabs, std::function<void()> showRateBox);
    InputPageControls(const InputPageControls&) = delete;
    InputPageControls& operator=(const InputPageControls&) = delete;

    // The page's tab shown where the board offers anything of it.
    void ShowInputPage(bool offered);
    // The pairs of the board's channels listed, the record's pair shown (the first where the
    // board has fewer).
    void ShowChannelPairs();
    // The pair the check settled on shown.
    void ChannelPairChanged();
    // The impedance on every channel, with its couplings, gains and range.
    void ApplyImpedance(int impedance);
    // The burst rate's button offered as PackMode says, the board's record to be made again.
    void ApplyBurstMode();
    // The differential inputs offered as the board has them (HasDifferential), or not at all,
    // and switched off.
    void ShowInputKinds(bool offered);
    // The input page adapted to the board's extended capability record (null: none): what it
    // offers enabled, the burst mode off, the impedance it has where it offers no choice.
    void ShowExtendedCaps(const std::uint8_t* ext);
    // The burst mode and the external start switched off.
    void SwitchStartModesOff();

private:
    void ConnectPage();
    void ImpedanceChosen(int impedance);
    void ExternalStartSwitched(bool external);
    void OpenBurstRateSlider();

    Session& session_;
    MainWindowState& state_;
    InputPage& page_;
    TPageControl& tabs_;
    std::function<void()> showRateBox_;
};
