// The ten colour schemes: their defaults, editing an element's colour, and loading the
// screen or printer colours into the selected scheme.
#include "tests/support/controls.h"
#include "tests/ui/settings/SettingsFixture.h"
#include "ui/settings/ColorConversion.h"

#include <QApplication>
#include <QPalette>

class ColorSchemes : public SettingsFixture {
protected:
    TComboBox* SchemeList() const { return Control<TComboBox>(settings, "CBClrScheme"); }
    QListWidget* ElementList() const { return Control<QListWidget>(settings, "ListBox1"); }
    TBitBtn* Button(const char* name) const { return Control<TBitBtn>(settings, name); }
    void SelectScheme(int scheme) { Choose(SchemeList(), scheme); }
    void SelectElement(int element) { ElementList()->setCurrentRow(element); }
    // A record without a scheme 0..9, shown.
    void ShowNoScheme()
    {
        main->State.SelectedColorScheme = -1;
        main->Refresh();
    }
    QColor ButtonGlyphColour() const
    {
        // The button glyph's colour is sampled at pixel (7,7) of its 16×14 pixmap.
        return Button("BitBtnChangeClrs")->icon().pixmap(16, 14).toImage().pixelColor(7, 7);
    }
    const ColorScheme& Scheme(int scheme) const { return settings->State.ColorSchemes[scheme]; }

    // The scheme is rebuilt from the palette as it is now. It matches the one built at
    // construction only while the palette is unchanged.
    static ColorScheme ScreenAtConstruction()
    {
        const QPalette palette = QApplication::palette();
        return ScreenColorScheme({ToColorRef(palette.color(QPalette::Dark)),
                                  ToColorRef(palette.color(QPalette::Button)),
                                  ToColorRef(palette.color(QPalette::ButtonText))});
    }
};

TEST_F(ColorSchemes, AllTenSchemesStartWithTheScreenColours)
{
    const ColorScheme screen = ScreenAtConstruction();
    ASSERT_EQ(SchemeList()->ItemCount(), COLOR_SCHEME_COUNT);
    EXPECT_EQ(SchemeList()->ItemIndex(), 0);
    for (int scheme = 0; scheme < COLOR_SCHEME_COUNT; ++scheme)
        EXPECT_EQ(Scheme(scheme), screen) << "scheme " << scheme;
    // In the screen scheme the frame and the grid share one colour.
    EXPECT_EQ(screen[CLR_FRAME], screen[CLR_GRID]);
    EXPECT_EQ(screen[CLR_CURSOR], 0x80C080u);
    EXPECT_EQ(screen[CLR_CHANNEL0 + 31], 0xFFFF80u);
}

TEST_F(ColorSchemes, PrinterButtonLoadsTheGreysIntoTheSelectedSchemeOnly)
{
    SelectScheme(3);

    Button("BitBtnSetPrnClrs")->click();

    EXPECT_EQ(Scheme(3), PrinterColorScheme());
    EXPECT_EQ(Scheme(3)[CLR_BACKGROUND], 0xFFFFFFu);
    EXPECT_EQ(Scheme(3)[CLR_CHANNEL0 + 31], 0x575757u);
    // Only scheme 3 is overwritten, and its neighbour keeps the screen colours.
    EXPECT_EQ(Scheme(2), ScreenAtConstruction());
}

TEST_F(ColorSchemes, DefaultButtonRestoresTheSystemColoursOfConstruction)
{
    const ColorScheme atConstruction = ScreenAtConstruction();
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    // The palette is changed before the Default click, so a match proves the restored colours come
    // from construction and not from the palette at that moment.
    QApplication::setPalette(changed);
    Button("BitBtnSetPrnClrs")->click();

    Button("BitBtnSetDefClrs")->click();
    // The original palette is put back right after the click, so later tests see it unchanged.
    QApplication::setPalette(original);

    EXPECT_EQ(Scheme(0), atConstruction);
}

TEST_F(ColorSchemes, SchemeIndexOutsideTheTableChangesNothing)
{
    const ColorSchemeTable before = settings->State.ColorSchemes;
    // Indices 10 and 99 lie past the ten schemes and are ignored. An index of -1 writes nothing
    // while no scheme is selected.
    for (int scheme : {10, 99})
        settings->SetSchemeColors(PrinterColorScheme(), scheme);
    ShowNoScheme();
    settings->SetSchemeColors(PrinterColorScheme(), -1);
    Button("BitBtnSetPrnClrs")->click();
    EXPECT_EQ(settings->State.ColorSchemes, before);

    SelectScheme(4);
    // With scheme 4 selected, -1 writes the selected scheme.
    settings->SetSchemeColors(PrinterColorScheme(), -1);
    EXPECT_EQ(Scheme(4), PrinterColorScheme());
}

TEST_F(ColorSchemes, ChangedColourIsStoredAndShownOnTheButton)
{
    SelectScheme(2);
    SelectElement(13);
    const COLORREF offered = Scheme(2)[13];
    dialogs.QueueColorAnswer(0x123456);

    Button("BitBtnChangeClrs")->click();

    // The dialog is offered the element's current colour. Only the selected scheme 2 changes, and
    // scheme 1 keeps the old value.
    EXPECT_EQ(dialogs.Last(QuestionKind::Color).color, offered);
    EXPECT_EQ(Scheme(2)[13], 0x123456u);
    EXPECT_EQ(Scheme(1)[13], offered);
    EXPECT_EQ(ButtonGlyphColour(), ToQColor(0x123456));
}

TEST_F(ColorSchemes, CancelledColourDialogKeepsTheColour)
{
    SelectElement(5);
    const ColorSchemeTable before = settings->State.ColorSchemes;
    dialogs.QueueColorCancel();

    Button("BitBtnChangeClrs")->click();

    EXPECT_EQ(dialogs.Count(QuestionKind::Color), 1u);
    EXPECT_EQ(settings->State.ColorSchemes, before);
}

TEST_F(ColorSchemes, NoSchemeOpensNoDialog)
{
    ShowNoScheme();
    Button("BitBtnChangeClrs")->click();
    EXPECT_EQ(dialogs.Count(QuestionKind::Color), 0u);
}

TEST_F(ColorSchemes, ElementListAlwaysKeepsAnElementChosen)
{
    SelectElement(12);
    main->State.ColorSchemes[0][0] = 0x010203;
    main->Refresh();
    // Clearing the selection puts row 0 back. The glyph then shows element 0's colour from the
    // refreshed record.
    ElementList()->setCurrentRow(-1);
    EXPECT_EQ(ElementList()->currentRow(), 0);
    EXPECT_EQ(ButtonGlyphColour(), ToQColor(Scheme(0)[0]));
}

TEST_F(ColorSchemes, ChannelElementChoosesThePreviewCurveColour)
{
    SelectElement(13);
    // Element 8 is channel 0, so element 13 is channel 5. Choosing element 5, which is not a
    // channel element, leaves the preview on channel 5.
    EXPECT_EQ(settings->TabSheetLupan->PreviewChannel(), 5);

    SelectElement(5);
    EXPECT_EQ(settings->TabSheetLupan->PreviewChannel(), 5);
    EXPECT_EQ(ElementList()->currentRow(), 5);
}

TEST_F(ColorSchemes, ElementNamesFollowTheLanguage)
{
    struct Case {
        int element;
        int language;
        const char* name;
    };
    // Elements run from 0 to 39. An index of 40 or -1 gives an empty name, and language 2 gives
    // the English names.
    const Case cases[] = {
        {0, 0, "Background"},   {0, 1, "Фон"},       {0, 2, "Background"},
        {7, 0, "Syncrocursor"}, {8, 0, "Channel 0"}, {39, 1, "Канал 31"},
        {20, 2, "Channel 12"},  {40, 0, ""},         {-1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorElementName(c.element, c.language), c.name) << c.element << "/" << c.language;

    settings->SetLanguage(1);
    ASSERT_EQ(ElementList()->count(), COLOR_ELEMENT_COUNT);
    EXPECT_EQ(ElementList()->item(3)->text().toStdString(), "Сетка");
}
