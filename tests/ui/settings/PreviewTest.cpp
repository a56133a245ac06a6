// The colour preview: what the settings window hands its own display object, where that
// object comes from, and the window without one.
#include "platform/library.h"
#include "tests/support/controls.h"
#include "tests/support/test_registry.h"
#include "tests/ui/settings/SettingsFixture.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <numbers>

// Builds on the shared settings fixture: display records every call the settings window makes on
// its preview display, and dialogs answers and records the window's questions.
class Preview : public SettingsFixture {
protected:
    // Keeps the matching calls in the order they were recorded, so back() is the most recent one.
    std::vector<RecordingDisplay::Call> CallsNamed(const std::string& name) const
    {
        std::vector<RecordingDisplay::Call> found;
        for (const auto& call : display.calls)
            if (call.name == name)
                found.push_back(call);
        return found;
    }
};

TEST_F(Preview, ConstructionGivesTheDisplayItsStyleSchemeAndCursor)
{
    RecordingDisplay own;
    // This source clears the slot and hands over the local recorder, so the window under test uses
    // own rather than the fixture's display.
    ScopedPreviewDisplaySource ownSource([&](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return &own;
    });
    TSettingsWindowForm window(main->State, main.get());

    // Constructing the window makes exactly three calls on the display, in this order: style, then
    // scheme parameters, then a mouse move.
    ASSERT_EQ(own.Names(), (std::vector<std::string>{"SetStyle", "Param", "MouseMove"}));
    const DisplayStyleRecord& style = own.calls[0].style;
    EXPECT_EQ(style.Flags, 0);
    EXPECT_EQ(style.XCells, 3);
    EXPECT_EQ(style.YCells, 3);
    EXPECT_EQ(style.Margin, 4);
    EXPECT_EQ(style.FrameColour, 0xC0C0C0u);
    EXPECT_EQ(style.BackgroundColour, 0x808080u);
    EXPECT_EQ(style.GridColour, 0xC0C0C0u);
    EXPECT_EQ(style.TextColour, 0u);
    EXPECT_EQ(style.Zoom, 0x640000);
    EXPECT_EQ(style.Options, 0x40000000u);
    EXPECT_EQ(style.FontName, nullptr);
    EXPECT_EQ(style.FontSize, 6);
    EXPECT_EQ(style.TickLength, 5);
    // The second call is a Param call with code DISP_SCHEME, carrying scheme kind 3 and the cursor
    // colour.
    EXPECT_EQ(own.calls[1].code, DISP_SCHEME);
    EXPECT_EQ(own.calls[1].scheme.Kind, 3);
    EXPECT_EQ(own.calls[1].scheme.CursorColour, 0x80C080u);
    const RecordingDisplay::Call& mouse = own.calls[2];
    const int width = Control<TComboBox>(&window, "CBClrScheme")->width();
    const int height = Control<TComboBox>(&window, "CBClrScheme")->height();
    EXPECT_EQ(mouse.rect.right, width);
    EXPECT_EQ(mouse.rect.bottom, height);
    EXPECT_EQ(mouse.buttons, 0);
    // The mouse move aims at the middle of a rectangle the size of the scheme box, with y in the
    // high 16 bits and x in the low bits. For a box of 120 by 20 pixels that gives (10 << 16) |
    // 60.
    EXPECT_EQ(mouse.position, (height / 2) << 16 | (width / 2));
}

TEST_F(Preview, SchemeIsDrawnWithItsColoursCurveAndMarks)
{
    const int scheme = 6;
    for (int element = 0; element < COLOR_ELEMENT_COUNT; ++element)
        settings->State.ColorSchemes[scheme][element] = 0x010000u * static_cast<COLORREF>(element + 1);
    // The selected list row decides the curve colour, which is expected as element CLR_CHANNEL0 +
    // 5's colour.
    Control<QListWidget>(settings, "ListBox1")->setCurrentRow(CLR_CHANNEL0 + 5);
    QImage image(200, 84, QImage::Format_RGB32);
    QPainter painter(&image);
    const RECT rect{10, 0, 200, 84};

    settings->DrawSchemePreview(&painter, rect, scheme);

    // One preview draw is exactly these five calls in this order, ending with EndPaint after the
    // curve.
    ASSERT_EQ(display.Names(), (std::vector<std::string>{"SetStyle", "Param", "Paint", "DrawSpectrum", "EndPaint"}));
    const auto& style = display.calls[0].style;
    EXPECT_EQ(style.BackgroundColour, 0x010000u * 1);
    EXPECT_EQ(style.FrameColour, 0x010000u * 2);
    EXPECT_EQ(style.TextColour, 0x010000u * 3);
    EXPECT_EQ(style.GridColour, 0x010000u * 4);
    EXPECT_EQ(display.calls[1].scheme.CursorColour, 0x010000u * 5);

    const auto& paint = display.calls[2];
    EXPECT_EQ(paint.dc, &painter);
    EXPECT_EQ(paint.rect.left, 10);
    EXPECT_EQ(paint.rect.right, 200);
    // The x axis runs over 32 points, 0 to 31, and the y ranges are ±1.1, which leaves room above
    // the sine's peak of 1.
    EXPECT_EQ(paint.axis, (std::array<float, 6>{0.0f, 31.0f, -1.1f, 1.1f, -1.1f, 1.1f}));
    EXPECT_EQ(paint.points, 32);

    const auto& curve = display.calls[3];
    ASSERT_EQ(curve.data.size(), 32u);
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ(curve.data[i], static_cast<float>(std::sin(2.0 * std::numbers::pi * i / 31.0)));
    EXPECT_EQ(curve.channels, 1);
    EXPECT_EQ(curve.activeChannel, 0);
    EXPECT_EQ(curve.colour, 0x010000u * (CLR_CHANNEL0 + 5 + 1));
    struct Mark {
        std::int32_t kind;
        int element;
        std::int32_t position;
    };
    // Each marker is drawn as a circle plus a cross, at positions 4 and 20 in that marker's
    // colour, and the sync cursor is a big cross at position 2.
    const Mark expected[] = {{MARKER_CIRCLE, CLR_MARKER1, 4},
                             {MARKER_CROSS, CLR_MARKER1, 4},
                             {MARKER_CIRCLE, CLR_MARKER2, 20},
                             {MARKER_CROSS, CLR_MARKER2, 20},
                             {MARKER_BIG_CROSS, CLR_SYNC_CURSOR, 2}};
    ASSERT_EQ(curve.marks.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(curve.marks[i].Kind, expected[i].kind);
        EXPECT_EQ(curve.marks[i].Colour, 0x010000u * static_cast<COLORREF>(expected[i].element + 1));
        EXPECT_EQ(curve.marks[i].Flags, 0x8000000u);
        EXPECT_EQ(curve.marks[i].Position, expected[i].position);
        EXPECT_EQ(curve.marks[i].Channel, 0);
    }
}

TEST_F(Preview, ChangedColourShowsInThePreviewBeforeItIsApplied)
{
    Control<QListWidget>(settings, "ListBox1")->setCurrentRow(CLR_CHANNEL0);
    // The answer is queued before the click, so the colour dialog the button opens returns it.
    dialogs.QueueColorAnswer(0x00ABCDEF);
    Control<TBitBtn>(settings, "BitBtnChangeClrs")->click();
    QImage image(200, 84, QImage::Format_RGB32);
    QPainter painter(&image);

    settings->DrawSchemePreview(&painter, RECT{0, 0, 200, 84}, 0);

    // back() picks the curve of this draw, whatever draws the click itself may have recorded. The
    // stored channel colour stays 0 because nothing was applied.
    EXPECT_EQ(CallsNamed("DrawSpectrum").back().colour, 0x00ABCDEFu);
    EXPECT_EQ(main->State.ChannelColors[0], 0u);
}

TEST_F(Preview, SchemeItemLeavesRoomForItsNumberAndSkipsUnknownItems)
{
    QImage image(300, 84, QImage::Format_RGB32);
    QPainter painter(&image);
    // The item's preview must start one and a half digit widths in. With a 7-pixel digit that is 7
    // × 3 / 2 = 10, using integer division.
    const int numberWidth = painter.fontMetrics().horizontalAdvance("7");

    // Only item 7 reaches the display; items 10 and -1 are expected to paint without calling it,
    // which leaves exactly one Paint.
    settings->TabSheetLupan->DrawSchemeItem(&painter, 7, QRect(0, 0, 300, 84), false);
    settings->TabSheetLupan->DrawSchemeItem(&painter, 10, QRect(0, 0, 300, 84), false);
    settings->TabSheetLupan->DrawSchemeItem(&painter, -1, QRect(0, 0, 300, 84), true);

    const auto paints = CallsNamed("Paint");
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rect.left, numberWidth * 3 / 2);
    EXPECT_EQ(paints[0].rect.right, 300);
    EXPECT_EQ(paints[0].rect.bottom, 84);
    // After all three calls, the bottom-left pixel, left of the preview area, is expected mid
    // grey.
    EXPECT_EQ(image.pixelColor(0, 83), QColor(0x80, 0x80, 0x80));
}

TEST_F(Preview, DestroyingTheWindowReleasesItsDisplayOnce)
{
    // Destroying the main window is expected to take the settings window with it and release the
    // fixture's display exactly once.
    main.reset();
    EXPECT_EQ(display.releases, 1);
}

struct NoDisplayCase {
    const char* name;
    int language;
    const char* firstLine;
};

class PreviewWithoutADisplay : public Preview, public testing::WithParamInterface<NoDisplayCase> { };

// The message has the program's title and speaks the program's language only.
TEST_P(PreviewWithoutADisplay, TheProgramEndsAfterTheMessage)
{
    // An empty slot and no display is what the window sees when no display library loads.
    ScopedPreviewDisplaySource none([](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return nullptr;
    });
    main->State.Language = GetParam().language;
    // Clearing first means the count below covers only this construction.
    dialogs.ClearQuestions();
    auto window = std::make_unique<TSettingsWindowForm>(main->State, main.get());

    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    const RecordedQuestion& message = dialogs.Last(QuestionKind::MessageBox);
    EXPECT_EQ(message.title, "Quorvi");
    // rfind from position 0 is a prefix test. The text must start with the case's first line, a
    // blank line, and "LUPANEL: "; the rest is not checked.
    EXPECT_EQ(message.text.rfind(GetParam().firstLine + std::string("\n\nLUPANEL: "), 0), 0u) << message.text;
    EXPECT_EQ(message.flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Preview, nullptr);
    QImage image(100, 84, QImage::Format_RGB32);
    QPainter painter(&image);
    // Drawing with no display must return without using it, and so must the destructor that
    // follows.
    window->DrawSchemePreview(&painter, RECT{0, 0, 100, 84}, 0);
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PreviewWithoutADisplay,
    testing::Values(NoDisplayCase{"English", 0, "Can load neither display library, LUPANEL nor LUPANEL1"},
                    NoDisplayCase{"Russian", 1, "Не загружена ни одна библиотека отображения (LUPANEL, LUPANEL1)"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

class PreviewLibraries : public testing::Test {
protected:
    // Falls back to the working directory when the build directory variable is unset.
    static std::string Library(const char* name)
    {
        const char* build = std::getenv("QUORVI_BUILD_DIR");
        return std::string(build ? build : ".") + "/lib/" + name;
    }

    // Builds one registry section whose path value names a library. The key's backslashes are
    // doubled only for the C++ literal.
    static std::string Entry(const char* key, const std::string& path)
    {
        return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Base library\\1.0\\" + std::string(key) + "]\n\"path\"=\""
            + path + "\"\n";
    }

    static std::string Header() { return "Windows Registry Editor Version 5.00\n\n"; }
};

TEST_F(PreviewLibraries, AntialiasedLibraryServesWhenThePlainOneIsMissing)
{
    // The first entry points at a missing file, so the load must move on to the second entry and
    // keep its module in the slot.
    TestRegistry registry(Header() + Entry("LUPANEL", "/nonexistent/libLupanel.so") + "\n"
                          + Entry("LUPANEL1", Library("libLupanel1.so")));
    FactorySlot slot;

    ILUPANEL* display = LoadPreviewDisplayFromRegistry(slot);

    ASSERT_NE(display, nullptr);
    EXPECT_NE(slot.module, nullptr);
    char path[512] = {};
    ASSERT_GT(GetModuleFileName(slot.module, path, std::size(path)), 0u);
    EXPECT_NE(std::string(path).find("libLupanel1.so"), std::string::npos);
    // Release is expected to null both the display pointer passed to it and the slot's module.
    ReleasePreviewDisplay(display, slot);
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(slot.module, nullptr);
}

TEST_F(PreviewLibraries, PlainLibraryComesFirst)
{
    TestRegistry registry(Header() + Entry("LUPANEL", Library("libLupanel.so")) + "\n"
                          + Entry("LUPANEL1", Library("libLupanel1.so")));
    FactorySlot slot;

    // With both entries valid, the first one is used.
    ILUPANEL* display = LoadPreviewDisplayFromRegistry(slot);

    ASSERT_NE(display, nullptr);
    char path[512] = {};
    ASSERT_GT(GetModuleFileName(slot.module, path, std::size(path)), 0u);
    EXPECT_NE(std::string(path).find("libLupanel.so"), std::string::npos);
    ReleasePreviewDisplay(display, slot);
}

TEST_F(PreviewLibraries, LibraryWhoseFactoryIsNoFactoryObjectIsPassedOver)
{
    // Its StaticFactory is a zero-filled object: calling it would crash.
    TestRegistry registry(Header()
                          + Entry("LUPANEL", std::string(QUORVI_TEST_LIB_DIR) + "/libquorvi_test_null_factory.so")
                          + "\n" + Entry("LUPANEL1", Library("libLupanel1.so")));
    FactorySlot slot;

    // That library's factory yields no display, so the lookup moves on to the second entry.
    ILUPANEL* display = LoadPreviewDisplayFromRegistry(slot);

    ASSERT_NE(display, nullptr);
    char path[512] = {};
    ASSERT_GT(GetModuleFileName(slot.module, path, std::size(path)), 0u);
    EXPECT_NE(std::string(path).find("libLupanel1.so"), std::string::npos);
    ReleasePreviewDisplay(display, slot);
}

TEST_F(PreviewLibraries, NeitherLibraryLeavesTheSlotEmpty)
{
    TestRegistry registry(Header() + Entry("LUPANEL1", "/nonexistent/libLupanel1.so"));
    FactorySlot slot;

    // The only entry points at a missing file, so nothing loads and both slot fields must stay
    // null.
    EXPECT_EQ(LoadPreviewDisplayFromRegistry(slot), nullptr);
    EXPECT_EQ(slot.module, nullptr);
    EXPECT_EQ(slot.factory, nullptr);
}
