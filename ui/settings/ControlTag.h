#pragma once
// The Tag of a settings-window control or menu item: the number that tells the shared
// handlers which box, slider button or menu entry fired. 0 when none was given.
#include <QObject>
#include <QVariant>

inline int ControlTag(const QObject* control)
{
    return control ? control->property("Tag").toInt() : 0;
}

inline void SetControlTag(QObject* control, int tag)
{
    control->setProperty("Tag", tag);
}
