/*
 * Loads a named SVG compiled into the Qt resources, or a null icon.
 */
#include "ui/ProgramIcons.h"

#include <QFile>

QIcon ProgramIcon(const QString& name)
{
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
