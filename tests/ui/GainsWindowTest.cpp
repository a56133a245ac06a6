// The per-channel gains pop-up alone (rows, placement beside its button, closing) and its
// button and rows on the main window.
#include "ui/GainsWindow.h"
#include "tests/support/controls.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/settings/ControlTag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include <memory>

namespace {

// The primary screen's available area is the one the pop-up must stay inside.
QRect Screen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void PressAt(QWidget* popup, QPoint global)
{
    // The position is mapped from global coordinates, so it may lie outside the pop-up; sendEvent
    // delivers the press to the pop-up at once.
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &press);
}

class GainsPopup : public testing::Test {
protected:
    void SetUp() override
    {
        // The pop-up is a child of owner and goes with it; OnHide counts every closing in hides.
        owner = std::make_unique<QWidget>();
        popup = new TFormGains(owner.get());
        popup->OnHide = [this](QObject*) { ++hides; };
    }

    // Both sizes are taken from row 0, so there must be at least one row.
    int RowHeight() const { return popup->Row(0)->height(); }
    int RowWidth() const { return popup->Row(0)->width(); }

    std::unique_ptr<QWidget> owner;
    TFormGains* popup = nullptr;
    int hides = 0;
};

TEST_F(GainsPopup, RowsGrowAndShrinkWithTheirChannelsTagsAndLabels)
{
    std::vector<int> calls;
    // The handler records the tag of the list it came from, which is the row's channel.
    popup->SetChannelCount(4, [&](QObject* sender) { calls.push_back(ControlTag(sender)); });
    ASSERT_EQ(popup->RowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ControlTag(popup->Row(i)->ComboBox1), i);
        EXPECT_EQ(popup->Row(i)->y(), i * RowHeight());
        EXPECT_EQ(popup->Row(i)->Label1->text(), "Channel " + QString::number(i));
        EXPECT_FALSE(popup->Row(i)->ComboBox1->toolTip().isEmpty());
    }
    // A row is 2 px taller than its list.
    EXPECT_EQ(popup->Row(0)->height(), popup->Row(0)->ComboBox1->height() + 2);

    popup->SetLanguage(1);
    EXPECT_EQ(popup->Row(3)->Label1->text(), QString::fromUtf8("Канал 3"));
    // Growing to six rows adds rows 4 and 5 with this handler and in the current language.
    popup->SetChannelCount(6, [&](QObject*) { calls.push_back(-1); });
    EXPECT_EQ(popup->Row(5)->Label1->text(), QString::fromUtf8("Канал 5"));
    popup->SetLanguage(2);
    EXPECT_EQ(popup->Row(5)->Label1->text(), "Channel 5");

    // An equal count keeps the rows and the handlers they were made with.
    popup->SetChannelCount(6, [&](QObject*) { calls.push_back(-2); });
    // Row 2 still calls the first handler (tag 2) and row 5 calls the second (-1), so calls ends
    // as {2, -1}, and the third handler is never called.
    for (int row : {2, 5}) {
        // An item is added so that activated(0) has something to choose.
        popup->Row(row)->ComboBox1->AddItem("1");
        emit popup->Row(row)->ComboBox1->activated(0);
    }
    EXPECT_EQ(calls, (std::vector<int>{2, -1}));

    popup->SetChannelCount(1, {});
    EXPECT_EQ(popup->RowCount(), 1);
    EXPECT_EQ(popup->Row(1), nullptr);
    // A negative count leaves no rows, and Row answers nullptr for any index past the last row.
    popup->SetChannelCount(-3, {});
    EXPECT_EQ(popup->RowCount(), 0);
    EXPECT_EQ(popup->Row(0), nullptr);
}

TEST_F(GainsPopup, ShownRowsAreStackedFromTheTop)
{
    popup->SetChannelCount(8, {});
    // Rows 3 and 4 are shown, stacked from y = 0, and all other rows are hidden.
    popup->ShowRows(3, 2);
    EXPECT_EQ(popup->VisibleRowCount(), 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(popup->Row(i)->isHidden(), i != 3 && i != 4) << i;
    EXPECT_EQ(popup->Row(3)->y(), 0);
    EXPECT_EQ(popup->Row(4)->y(), RowHeight());
    // A count past the end stops at the last row: rows 6 and 7, so 2 rows.
    popup->ShowRows(6, 100);
    EXPECT_EQ(popup->VisibleRowCount(), 2);
    // Of rows -1 and 0, only row 0 exists, so 1 row is shown, at the top.
    popup->ShowRows(-1, 2);
    EXPECT_EQ(popup->VisibleRowCount(), 1);
    EXPECT_EQ(popup->Row(0)->y(), 0);
}

TEST_F(GainsPopup, NothingToShowAnswersFalse)
{
    // With no rows, PlaceAt answers false and leaves the pop-up hidden.
    EXPECT_FALSE(popup->PlaceAt(Screen().center(), 24, 24));
    EXPECT_FALSE(popup->isVisible());
}

struct Placement {
    const char* name;
    int rows;
    // The anchor is the button's top-right corner; the button is aw by ah.
    QPoint anchor;  // from the screen's top left; negative: from its right or bottom edge
    bool expectAbove;
    bool expectLeftOfAnchor;
};

class PopupPlacement : public GainsPopup, public testing::WithParamInterface<Placement> { };

TEST_P(PopupPlacement, StaysBesideItsButtonAndOnTheScreen)
{
    const Placement& p = GetParam();
    const QRect screen = Screen();
    // Negative offsets count from right() and bottom(), the last pixels inside the screen.
    const QPoint anchor(p.anchor.x() >= 0 ? screen.left() + p.anchor.x() : screen.right() + p.anchor.x(),
                        p.anchor.y() >= 0 ? screen.top() + p.anchor.y() : screen.bottom() + p.anchor.y());
    const int aw = 24;
    const int ah = 24;
    popup->SetChannelCount(p.rows, {});
    ASSERT_TRUE(popup->PlaceAt(anchor, aw, ah));
    EXPECT_TRUE(popup->isVisible());

    const int h = RowHeight();
    // At most 8 rows are shown; with 16 rows, 8 are shown and a scroll bar widens the scroll box
    // beyond a row.
    const int shown = std::min(p.rows, 8);
    const bool scrolls = p.rows > shown;
    EXPECT_EQ(popup->ScrollBox1->height(), shown * h);
    // The pop-up is 6 px taller and wider than its scroll box.
    EXPECT_EQ(popup->height(), shown * h + 6);
    EXPECT_EQ(popup->ScrollBox1->width() > RowWidth(), scrolls);
    EXPECT_EQ(popup->width(), popup->ScrollBox1->width() + 6);

    const QRect placed = popup->geometry();
    // Above, the bottom edge (the last pixel, hence + 1) meets the anchor's y; below, the pop-up
    // starts under the button.
    if (p.expectAbove)
        EXPECT_EQ(placed.bottom() + 1, anchor.y());
    else
        EXPECT_EQ(placed.top(), anchor.y() + ah);
    // On the left, the pop-up ends at the button's left edge, anchor.x() - aw; otherwise it starts
    // at the anchor's x.
    if (p.expectLeftOfAnchor)
        EXPECT_EQ(placed.right() + 1, anchor.x() - aw);
    else
        EXPECT_EQ(placed.left(), anchor.x());
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
}

// 30 px from the top there is no room above for 8 rows, 40 px from the bottom there is no room
// below, and 20 px from the right edge the pop-up goes left of the button.
const Placement kPlacements[] = {
    {"BelowWithoutRoomAbove", 16, {100, 30}, false, false},
    {"AboveNearTheBottom", 16, {100, -40}, true, false},
    {"LeftOfTheButtonNearTheRightEdge", 16, {-20, 30}, false, true},
    {"FewRowsNeedNoScrollBar", 3, {100, 30}, false, false},
};

// Each case is named after its name field, so a failure says which placement broke.
INSTANTIATE_TEST_SUITE_P(Anchors, PopupPlacement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(GainsPopup, AClickElsewhereClosesItAndReachesWhatWasClickedButItsOwnButton)
{
    popup->SetChannelCount(2, {});
    const QPoint anchor = Screen().topLeft() + QPoint(200, 40);
    ASSERT_TRUE(popup->PlaceAt(anchor, 24, 24));
    // The press lands far outside the pop-up, which closes and leaves the press to be replayed to
    // what lies there.
    PressAt(popup, anchor + QPoint(200, 200));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(popup->testAttribute(Qt::WA_NoMouseReplay));

    ASSERT_TRUE(popup->PlaceAt(anchor, 24, 24));
    // (-12, 12) from the top-right corner lies inside the 24-by-24 button, so the press is not
    // replayed and cannot reopen the pop-up at once.
    PressAt(popup, anchor + QPoint(-12, 12));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_NoMouseReplay));

    ASSERT_TRUE(popup->PlaceAt(anchor, 24, 24));
    // Placing the pop-up again clears that mark.
    EXPECT_FALSE(popup->testAttribute(Qt::WA_NoMouseReplay));
}

// ===== On the main window =====

class GainsButton : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // No board is open, and the window is shown so that isVisible can be true for its pop-up
        // and button.
        form->State.ADC = nullptr;
        form->State.DeviceReady = 0;
        form->show();
    }

    // A board with per-channel gains and the given channels.
    void PerChannelBoard(int channels)
    {
        form->State.GainList = gains;
        form->State.GainCount = 4;
        form->State.DeviceChannels = channels;
        form->State.PerChannelGains = 1;
        form->session().TakeGainChoice(true);
    }

    TSpeedButton* Button() { return Control<TSpeedButton>(form.get(), "SpeedButtonGains"); }

    int gains[4] = {1, 2, 4, 8};
};

TEST_F(GainsButton, IsOfferedInsteadOfTheCommonGainWithAHintAndAPicture)
{
    EXPECT_TRUE(Button()->isHidden());
    EXPECT_FALSE(Button()->toolTip().isEmpty());
    EXPECT_FALSE(Button()->icon().isNull());
    EXPECT_FALSE(form->State.GainsPerChannelShown);
    EXPECT_TRUE(form->State.GainChoiceShown);
    PerChannelBoard(4);
    EXPECT_FALSE(Button()->isHidden());
    EXPECT_TRUE(Control<TComboBox>(form.get(), "ComboBoxGain")->isHidden());
    EXPECT_TRUE(form->State.GainsPerChannelShown);
    EXPECT_FALSE(form->State.GainChoiceShown);
    ASSERT_EQ(form->GainsPopup->RowCount(), 4);
    // Each row's list holds the gains in order, so item 3 is 8.
    EXPECT_EQ(form->GainsPopup->Row(2)->ComboBox1->Item(3), "8");
    EXPECT_EQ(form->State.ChannelGains.count, 4);
    EXPECT_EQ(form->State.AppliedChannelGains.count, 4);
}

TEST_F(GainsButton, OpensThePopupAndGoesUpWhenItCloses)
{
    PerChannelBoard(4);
    Button()->click();
    EXPECT_TRUE(Button()->Down());
    EXPECT_TRUE(form->GainsPopup->isVisible());
    // The anchor is the button's top-right corner; the pop-up either starts there or ends at the
    // button's left edge.
    const QPoint corner = Button()->mapToGlobal(QPoint(Button()->width(), 0));
    const QRect placed = form->GainsPopup->geometry();
    EXPECT_TRUE(placed.left() == corner.x() || placed.right() + 1 == corner.x() - Button()->width());

    // Closing the pop-up by any means raises the button.
    form->GainsPopup->hide();
    EXPECT_FALSE(Button()->Down());

    Button()->click();
    ASSERT_TRUE(form->GainsPopup->isVisible());
    // A second click on the button closes the open pop-up.
    Button()->click();
    EXPECT_FALSE(form->GainsPopup->isVisible());
    EXPECT_FALSE(Button()->Down());
}

TEST_F(GainsButton, WithoutRowsTheButtonGoesUpAgain)
{
    // The button is shown by hand with no rows, so placing fails and the button goes up.
    Button()->show();
    Button()->click();
    EXPECT_FALSE(Button()->Down());
    EXPECT_FALSE(form->GainsPopup->isVisible());
}

TEST_F(GainsButton, ARowsChoiceChangesItsChannelOnlyAndAsksForAFreshApply)
{
    PerChannelBoard(4);
    form->State.ReinitRequired = 0;
    TComboBox* row3 = form->GainsPopup->Row(3)->ComboBox1;
    // Index 2 of {1, 2, 4, 8} is gain 4; the other channels keep gain 1, and a reinit is asked
    // for.
    row3->SetItemIndex(2);
    emit row3->activated(2);
    EXPECT_EQ(form->State.ChannelGains[3], 4);
    for (int c : {0, 1, 2})
        EXPECT_EQ(form->State.ChannelGains[c], 1) << c;
    EXPECT_EQ(form->State.ReinitRequired, 1);
}

TEST_F(GainsButton, AChoiceOutsideTheListsChangesNothing)
{
    PerChannelBoard(2);
    form->State.ReinitRequired = 0;
    TComboBox stray;
    stray.AddItem("8");
    stray.SetItemIndex(0);
    // Tags -1, 2 and 31 lie outside channels 0 and 1; the cases after them are no selection, no
    // sender, and index 3 past a list cut to two gains.
    for (int tag : {-1, 2, 31}) {
        SetControlTag(&stray, tag);
        form->ChannelGainChange(&stray);
    }
    TComboBox* row0 = form->GainsPopup->Row(0)->ComboBox1;
    row0->SetItemIndex(-1);
    form->ChannelGainChange(row0);
    form->ChannelGainChange(nullptr);
    form->State.GainCount = 2;
    row0->SetItemIndex(3);
    form->ChannelGainChange(row0);
    EXPECT_EQ(form->State.ChannelGains[0], 1);
    EXPECT_EQ(form->State.ChannelGains[1], 1);
    EXPECT_EQ(form->State.ReinitRequired, 0);
}

TEST_F(GainsButton, AppliedBlocksShowTheRowsOfTheirChannels)
{
    PerChannelBoard(16);
    // Rows 4 to 6 are shown: row 5 lies inside and row 7 outside.
    form->ShowGainRows(4, 3);
    EXPECT_EQ(form->GainsPopup->VisibleRowCount(), 3);
    EXPECT_FALSE(form->GainsPopup->Row(5)->isHidden());
    EXPECT_TRUE(form->GainsPopup->Row(7)->isHidden());
}

TEST_F(GainsButton, ACommonGainBoardLeavesNoRows)
{
    // The pop-up is open when the board turns to a common gain, so the change must close it, raise
    // the button and bring back the single gain list.
    PerChannelBoard(8);
    Button()->click();
    form->State.PerChannelGains = 0;
    form->session().TakeGainChoice(true);
    EXPECT_EQ(form->GainsPopup->RowCount(), 0);
    EXPECT_EQ(form->State.ChannelGains.count, 0);
    EXPECT_EQ(form->State.AppliedChannelGains.count, 0);
    EXPECT_TRUE(Button()->isHidden());
    EXPECT_FALSE(Button()->Down());
    EXPECT_FALSE(form->GainsPopup->isVisible());
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxGain")->isHidden());
}

}  // namespace
