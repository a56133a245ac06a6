// A button of the settings window that shows no words says what it does in its tool tip, in
// each language.
#include "tests/ui/settings/SettingsFixture.h"

#include <QAbstractButton>
#include <QTabBar>

namespace {

TEST_F(SettingsFixture, EveryButtonWithoutWordsHasAToolTip)
{
    for (int language : {1, 0}) {
        main->State.ChosenLanguage = language;
        main->RadioLanguage();
        for (QAbstractButton* button : settings->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            EXPECT_FALSE(button->toolTip().isEmpty())
                << button->metaObject()->className() << " in " << button->parentWidget()->objectName().toStdString()
                << " at " << button->x() << "," << button->y() << " in language " << main->State.Language;
        }
    }
}

}  // namespace
