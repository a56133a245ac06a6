// The main window's handlers on the settings window's input page.
#include "ui/MainWindowForm.h"

// Each input-page control's event goes to the window's handler. The pair combo passes its current
// item index instead of a sender. The lambdas capture this and s, so the window and the settings
// form have to outlive these callbacks.
void TMainWindowForm::ConnectDriverHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->cbChannelPairSelect->OnChange = [this, s](QObject*) { ChannelPairChosen(s->cbChannelPairSelect->ItemIndex()); };
    s->RGISCh0->OnClick = [this](QObject* sender) { Input0Change(sender); };
    s->RGISCh1->OnClick = [this](QObject* sender) { Input1Change(sender); };
    s->EditOfs0->OnChange = [this](QObject* sender) { Offset0Change(sender); };
    s->EditOfs1->OnChange = [this](QObject* sender) { Offset1Change(sender); };
    s->RadioGroupInResistance->OnClick = [this](QObject* sender) { ResistChange(sender); };
}
