#pragma once
// The File page's buttons that save the configuration under a name the user chooses and
// restore one, each with its file dialog and the box that tells how it went.
class FilePage;
class Session;
class SessionView;

class ConfigurationButtons {
public:
    ConfigurationButtons(Session& session, SessionView& view, FilePage& page);

private:
    void SaveClicked();
    void RestoreClicked();

    Session& session_;
    SessionView& view_;
};
