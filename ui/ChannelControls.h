#pragma once
// Connects the upper tool bar's channel, view and gain groups and the gains pop-up to the
// session: each choice is the session's operation over the records, and the groups then show
// the records again.
#include "engine/session/Session.h"
#include "ui/LanguageTexts.h"

#include <vector>

class ChannelGroup;
class GainGroup;
class QToolBar;
class TFormGains;
class ViewGroup;

class ChannelControls {
public:
    // The groups are added to the bar, in its row; the gains button opens the pop-up.
    ChannelControls(Session& session, QToolBar& bar, TFormGains& gainsPopup);

    // The groups as the records say; the pop-up closed without gains for each channel.
    void Show();
    // The groups' captions and items that the language switch writes.
    std::vector<ControlText> LanguageTexts();

private:
    void GainsButtonChosen(bool down);

    Session& session_;
    ChannelGroup* channels_;
    ViewGroup* views_;
    GainGroup* gains_;
    TFormGains& gainsPopup_;
};
