// The settings window's tab row, shown as a user sees it: every page that is not hidden can
// be reached by clicking its tab (scrolling the row with its arrows when needed) and by
// Ctrl+Tab; a hidden page is never reached.
#include "tests/ui/settings/SettingsFixture.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

QToolButton* ScrollArrow(QTabBar* bar, Qt::ArrowType direction)
{
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->arrowType() == direction)
            return button;
    return nullptr;
}

// The part of the row where tabs can be clicked: left of the scroll arrows when they show.
int RowEnd(QTabBar* bar)
{
    int end = bar->width();
    for (Qt::ArrowType direction : {Qt::LeftArrow, Qt::RightArrow}) {
        QToolButton* arrow = ScrollArrow(bar, direction);
        if (arrow && arrow->isVisible())
            end = std::min(end, arrow->x());
    }
    return end;
}

bool WholeInRow(QTabBar* bar, int index)
{
    const QRect tab = bar->tabRect(index);
    return !tab.isEmpty() && tab.left() >= 0 && tab.right() < RowEnd(bar);
}

class TabRow : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        pages = settings->PageControl1;
        bar = pages->tabBar();
        // As on a board without channel selection and without the spectrum library: the last
        // page and one in the middle hidden besides the gains page.
        settings->SetPageVisible(settings->PageChannelSelection, false);
        settings->SetPageVisible(settings->Window, false);
        settings->show();
        QCoreApplication::processEvents();
    }

    std::vector<QWidget*> ExpectedPages() const
    {
        std::vector<QWidget*> shown;
        for (QWidget* page : std::initializer_list<QWidget*>{
                 settings->Device, settings->TabSheetInput, settings->TabSheetAxis, settings->TabSheetMarker,
              settings->Window, settings->TabSheetInfoView, settings->TabSheetFile, settings->TabSheetLupan,
              settings->TabSheetTimer, settings->TabSheetSync, settings->TabSheetMultiRecord, settings->Gains,
              settings->Grid, settings->InterfaceTab, settings->PageChannelSelection})
            if (page != settings->Gains && page != settings->Window && page != settings->PageChannelSelection)
                shown.push_back(page);
        return shown;
    }

    // Scrolls the row with its arrows until the page's tab is whole, then clicks the tab.
    void ClickTab(QWidget* page)
    {
        const int index = pages->indexOf(page);
        ASSERT_GE(index, 0);
        for (int tries = 0; tries < pages->count() && !WholeInRow(bar, index); ++tries) {
            const bool toRight = bar->tabRect(index).right() >= RowEnd(bar);
            QToolButton* arrow = ScrollArrow(bar, toRight ? Qt::RightArrow : Qt::LeftArrow);
            ASSERT_TRUE(arrow && arrow->isVisible() && arrow->isEnabled())
                << "no usable arrow towards " << bar->tabText(index).toStdString();
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
        ASSERT_TRUE(WholeInRow(bar, index)) << bar->tabText(index).toStdString() << " cannot be scrolled into view";
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        EXPECT_EQ(pages->currentWidget(), page) << bar->tabText(index).toStdString();
        // The row is not pushed aside: it starts at or left of its beginning, and what follows
        // the current tab is either in view or reachable with the right arrow.
        EXPECT_LE(bar->tabRect(0).left(), 0);
        if (index + 1 < bar->count() && !WholeInRow(bar, index + 1)) {
            QToolButton* right = ScrollArrow(bar, Qt::RightArrow);
            EXPECT_TRUE(right && right->isEnabled()) << "tabs after " << bar->tabText(index).toStdString();
        }
    }

    QTabWidget* pages = nullptr;
    QTabBar* bar = nullptr;
};

TEST_F(TabRow, EveryShownPageIsReachedByClickingItsTab)
{
    const std::vector<QWidget*> expected = ExpectedPages();
    for (QWidget* page : expected)
        ClickTab(page);
    for (auto page = expected.rbegin(); page != expected.rend(); ++page)
        ClickTab(*page);
}

TEST_F(TabRow, HiddenPagesHaveNoTabAndComeBackInTheirPlace)
{
    EXPECT_LT(pages->indexOf(settings->Gains), 0);
    EXPECT_FALSE(settings->IsPageVisible(settings->Gains));
    settings->SetPageVisible(settings->Window, true);
    EXPECT_TRUE(settings->IsPageVisible(settings->Window));
    EXPECT_EQ(pages->indexOf(settings->Window), pages->indexOf(settings->TabSheetMarker) + 1);
    settings->SetPageVisible(settings->PageChannelSelection, true);
    EXPECT_EQ(pages->indexOf(settings->PageChannelSelection), pages->count() - 1);
}

TEST_F(TabRow, CtrlTabGoesThroughTheShownPagesOnly)
{
    const std::vector<QWidget*> expected = ExpectedPages();
    pages->setCurrentWidget(expected.front());
    for (std::size_t step = 1; step <= expected.size(); ++step) {
        QTest::keyClick(pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentWidget(), expected[step % expected.size()]) << "step " << step;
    }
    for (std::size_t step = expected.size(); step-- > 0;) {
        QTest::keyClick(pages->currentWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pages->currentWidget(), expected[step]) << "back to " << step;
    }
}

TEST_F(TabRow, ACaptionSetWhileHiddenShowsWhenThePageComesBack)
{
    settings->SetPageVisible(settings->TabSheetMultiRecord, false);
    settings->SetLanguage(1);
    settings->SetPageVisible(settings->TabSheetMultiRecord, true);
    EXPECT_EQ(pages->tabText(pages->indexOf(settings->TabSheetMultiRecord)), QString::fromUtf8("Мультизапись"));
    EXPECT_FALSE(pages->tabIcon(pages->indexOf(settings->TabSheetMultiRecord)).isNull());
}

}  // namespace
