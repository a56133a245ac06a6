/*
 * Makes a tool button latch by its group index. nextCheckState, which Qt calls on a click of a
 * checkable button, chooses down or up by AllowAllUp. SetDown raises the siblings that share the
 * index before going down.
 */
#include "ui/controls/SpeedButton.h"

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    connect(this, &QToolButton::clicked, this, [this] { FireEvent(OnClick, this); });
}

void TSpeedButton::SetGroupIndex(int group)
{
    groupIndex_ = group;
    setCheckable(group != 0);
    // Leaving a group also raises the button, since a push button cannot stay down.
    if (group == 0)
        setChecked(false);
}

void TSpeedButton::SetDown(bool down)
{
    if (groupIndex_ == 0)
        return;
    if (down)
        RaiseGroupSiblings();
    setChecked(down);
}

void TSpeedButton::nextCheckState()
{
    if (groupIndex_ == 0)
        return;
    if (!Down())
        SetDown(true);
    else if (allowAllUp_)
        SetDown(false);
}

void TSpeedButton::RaiseGroupSiblings()
{
    if (!parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TSpeedButton* sibling : siblings) {
        if (sibling != this && sibling->groupIndex_ == groupIndex_)
            sibling->setChecked(false);
    }
}
