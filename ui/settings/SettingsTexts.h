#pragma once
// Texts of the settings window that code outside its table chooses by language (the table of
// its controls' texts is TSettingsWindowForm::LanguageTexts in ui/settings/SettingsTexts.cpp).
#include "engine/texts/LocalText.h"

extern const LocalText ChannelPairPrefix;    // items of cbChannelPairSelect: prefix, then "0-1"
extern const LocalText InputChannelCaption;  // RGISCh0 and RGISCh1: caption, then the channel
extern const LocalText InputOffsetCaption;   // LabelOffset0 and LabelOffset1: caption, then the channel
// The hint of RadioGroupInResistance for impedance 0 (1 MOhm) or 1 (50 Ohm); null for others.
const LocalText* ImpedanceHint(int impedance);
