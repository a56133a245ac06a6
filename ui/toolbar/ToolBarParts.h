#pragma once
// The pieces the tool bars' groups are built of: latching buttons, picture buttons and the
// captioned group boxes of the upper bar.
#include "ui/controls/GroupBox.h"
#include "ui/controls/SpeedButton.h"

#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// A button named for its objectName; group 0 is a push button, others latch together.
inline TSpeedButton* LatchingButton(const char* name, const QString& caption, QWidget* parent, int group,
                                    bool allowAllUp)
{
    auto* button = new TSpeedButton(caption, parent);
    button->setObjectName(name);
    button->SetGroupIndex(group);
    button->SetAllowAllUp(allowAllUp);
    return button;
}

inline QToolButton* ToolButton(const char* name, QToolBar* bar, bool checkable = false)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setCheckable(checkable);
    bar->addWidget(button);
    return button;
}

// A captioned group of the upper bar, its controls stacked, added to the bar.
inline TGroupBox* ToolGroup(const char* name, QToolBar* bar, const QString& caption)
{
    auto* group = new TGroupBox(caption, bar);
    group->setObjectName(name);
    group->setLayout(new QVBoxLayout);
    bar->addWidget(group);
    return group;
}
