#pragma once
// Pictures drawn for this program, compiled in from ui/icons/*.svg.
#include <QIcon>
#include <QString>

// The picture ui/icons/<name>.svg; a null icon when there is none by that name.
QIcon ProgramIcon(const QString& name);
