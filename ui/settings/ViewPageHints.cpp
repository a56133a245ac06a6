// Tool tips and status-bar texts of the Info View and Markers pages,
// English and Russian. A text holds the tool tip before the bar and the status text after it.
#include "ui/LanguageTexts.h"
#include "ui/SettingsWindowForm.h"

#include <QToolButton>

namespace {

// The button that opens a marker's type menu.
QWidget* MarkerTypeButton(const QGroupBox* group, const QMenu* types)
{
    // findChildren searches all descendants, not just direct children, and the first tool button
    // whose menu is the given one wins. With no match the result is nullptr, and that value still
    // goes into the hints table.
    for (QToolButton* button : group->findChildren<QToolButton*>())
        if (button->menu() == types)
            return button;
    return nullptr;
}

}  // namespace

// Writes the tool tip and status text of each listed control in the given language through
// ApplyControlText with TextPart::Hint.
void TSettingsWindowForm::SetViewPageHints(int language)
{
    // The texts shared by both markers are built once and appear twice in the table, once for each
    // marker's control.
    const LocalText snapChannel{"Snap channel|The channel the marker snaps to; auto: the nearest one",
                                "Канал привязки|Канал, к которому привязывается маркер; авто — ближайший"};
    const LocalText snapToChannel{"Snap to channel|The markers snap to the samples of a channel",
                                  "Привязка к каналу|Маркеры привязываются к отсчётам канала"};
    const LocalText markerType{"Marker shape|Choose how the marker is drawn",
                               "Форма маркера|Выбрать, как рисуется маркер"};
    // A local table pairs each control with its texts, so adding a hint means adding one row and
    // leaving the loop unchanged.
    const struct {
        QWidget* control;
        LocalText texts;
    } hints[] = {
        {CheckBoxIVCalc,
         {"Calculate parameters|Measure the signal parameters of every block",
          "Вычислять параметры|Измерять параметры сигнала в каждом блоке"}},
        {RadioGroupShowAt,
         {"Where to show|Show the parameters over the plot or in their own window",
          "Где показывать|Показывать параметры поверх графика или в отдельном окне"}},
        {BitBtnShowMrksInfo,
         {"Marker readout|Show the window with the markers' coordinates",
          "Координаты маркеров|Показать окно координат маркеров"}},
        {CBSnapMkr1, snapChannel},
        {CBSnapMkr2, snapChannel},
        {CheckBoxSnapToChannel1, snapToChannel},
        {CheckBoxSnapToChannel2, snapToChannel},
        {MarkerTypeButton(GBMarker1, PMMarker1Type), markerType},
        {MarkerTypeButton(GBMarker2, PMMarker2Type), markerType},
    };
    for (const auto& hint : hints)
        ApplyControlText({hint.control, hint.texts, TextPart::Hint}, language);
}
