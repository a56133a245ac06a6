/*
 * Builds the axis page as two radio groups on one row, one for the horizontal scale and one for
 * the vertical scale. A click on either group passes the group's current item index to
 * OnXScaleChosen or OnYScaleChosen. Show writes XScale and YScale back into the groups.
 */
#include "ui/settings/AxisPage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

AxisPage::AxisPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* row = Row(this);
    RadioGroupScale = Named(RadioGroup(row, "X-Scale", {"Samples", "Time"}, -1), "RadioGroupScale");
    RadioGroupYScale = Named(RadioGroup(row, "Y-Scale", {"LSB", "Volts", "Millevolts"}, -1), "RadioGroupYScale");
    RadioGroupScale->OnClick = [this](QObject*) {
        // The reported number is the item's position in the list built above, so 0 is Samples and
        // 1 is Time.
        Report("XScaleChange", OnXScaleChosen, RadioGroupScale->ItemIndex());
    };
    RadioGroupYScale->OnClick = [this](QObject*) {
        Report("YScaleChange", OnYScaleChosen, RadioGroupYScale->ItemIndex());
    };
}

void AxisPage::Show(const MainWindowState& state)
{
    ShowIndex(RadioGroupScale, state.XScale);
    ShowIndex(RadioGroupYScale, state.YScale);
}

std::vector<ControlText> AxisPage::LanguageTexts()
{
    constexpr TextPart Item = TextPart::Item;
    // Each Item entry is matched by index to the order the constructor added the items, so adding
    // or reordering an item there needs the same change here.
    return {
        {this, {"Axis", "Оси"}, TextPart::PageCaption},
        {RadioGroupYScale, {"Vert. scale", "Верт. шкала"}},
        {RadioGroupYScale, {"LSB", "МЗР"}, Item, 0},
        {RadioGroupYScale, {"Volts", "Вольты"}, Item, 1},
        {RadioGroupYScale, {"Millivolts", "Милливольты"}, Item, 2},
        {RadioGroupScale, {"Hor. scale", "Гор. шкала"}},
        {RadioGroupScale, {"Samples", "Отсчёты"}, Item, 0},
        {RadioGroupScale, {"Time", "Время"}, Item, 1},
    };
}
