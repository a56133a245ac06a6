#pragma once
// The measurement's whole state in one object, made of records that keep the member names the
// window's code has always used. An engine function takes the record it needs; the window owns
// the whole.
#include "engine/state/AcquisitionSettings.h"
#include "engine/state/BlockResults.h"
#include "engine/state/ChannelSettings.h"
#include "engine/state/ComponentObjects.h"
#include "engine/state/CycleState.h"
#include "engine/state/DeviceDescription.h"
#include "engine/state/MarkerState.h"
#include "engine/state/ProcessingSettings.h"
#include "engine/state/TriggerSettings.h"
#include "engine/state/ViewSettings.h"
#include "engine/state/WindowSettings.h"

struct MainWindowState : ComponentObjects,
                         DeviceDescription,
                         AcquisitionSettings,
                         TriggerSettings,
                         ChannelSettings,
                         ProcessingSettings,
                         BlockResults,
                         ViewSettings,
                         MarkerState,
                         CycleState,
                         WindowSettings { };
