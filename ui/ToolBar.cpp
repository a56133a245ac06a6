// The pictures and hints of the tool bars' buttons that the window still holds itself.
#include "ui/MainWindowForm.h"
#include "ui/toolbar/TriggerBar.h"

#include <utility>

void TMainWindowForm::ShowToolBarPictures()
{
    const std::pair<QAction*, int> items[] = {{MI_CCTN, 4}, {MI_CCTD, 5}, {MI_CCTDD, 6}};
    for (const auto& [item, index] : items)
        if (item)
            item->setIcon(TriggerBar::Image(index));
    ShowChosenImages();
}

void TMainWindowForm::ShowChosenImages()
{
    TBChanType->setIcon(TriggerBar::Image(TBChanTypeImage));
}

void TMainWindowForm::ApplyToolBarHints()
{
    for (const ControlText& text : LanguageTexts())
        if (text.part == TextPart::Hint)
            ApplyControlText(text, State.Language);
}
