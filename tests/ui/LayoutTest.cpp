// The main window's layout as a user sees it: the scroll bar beside the plot, status-bar
// panels that show their whole texts, tool bars with readable titles, lists and titles that
// are not cut.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/ui/settings/SettingsFixture.h"
#include "ui/AboutWindow.h"
#include "ui/PlotArea.h"
#include "ui/StatusTexts.h"

#include <QApplication>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QScrollBar>

#include <algorithm>

namespace {

class MainWindowLayout : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        main->show();
        main->resize(900, 600);  // after the first show, which sets the start width
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    std::vector<QLabel*> Panels() const
    {
        const QList<QLabel*> labels = main->StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        return {labels.begin(), labels.end()};
    }

    // A panel shows its whole text: it lies inside the status bar and its text fits in it.
    void ExpectWhole(const QLabel* panel) const
    {
        const QRect inBar = panel->geometry();
        EXPECT_GE(inBar.left(), 0) << panel->text().toStdString();
        EXPECT_LE(inBar.right(), main->StatusBar1->width()) << panel->text().toStdString();
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
            << panel->text().toStdString();
    }
};

TEST_F(MainWindowLayout, TheScrollBarRunsDownBesideThePlot)
{
    const QWidget* plot = main->centralWidget();
    ASSERT_NE(qobject_cast<const TPlotArea*>(plot), nullptr);
    const QScrollBar* scroll = Control<QScrollBar>(main.get(), "ScrollBar2");
    for (QObject* up = scroll->parent(); up && up != main.get(); up = up->parent())
        EXPECT_EQ(qobject_cast<QToolBar*>(up), nullptr) << "the scroll bar is part of the window, not a tool bar";
    const QRect bar(scroll->mapTo(main.get(), QPoint(0, 0)), scroll->size());
    const QRect area(plot->mapTo(main.get(), QPoint(0, 0)), plot->size());
    EXPECT_NEAR(bar.left(), area.right() + 1, 4) << "right of the plot";
    EXPECT_NEAR(bar.top(), area.top(), 4);
    EXPECT_NEAR(bar.bottom(), area.bottom(), 4) << "as tall as the plot";
}

TEST_F(MainWindowLayout, StatusBarPanelsShowTheirWholeTexts)
{
    TStatusBar* bar = main->StatusBar1;
    for (int width : {900, 640}) {
        main->resize(width, 600);
        QCoreApplication::processEvents();
        bar->SetPanelText(0, "00.00 fps; 00.00 ms/f; exp.avg. = 10 times and a long tail of words");
        main->Status().SetEngineStatusText("Device driver setup is ok");
        bar->SetPanelText(2, "USB 2.0");
        // As the hot-plug tick sizes them: two panels by their texts, the first by the rest.
        const int w1 = bar->TextWidth(bar->PanelText(1)) + bar->TextWidth("0000");
        const int w2 = bar->TextWidth(bar->PanelText(2)) + bar->TextWidth("0000");
        bar->SetPanelWidth(1, w1);
        bar->SetPanelWidth(2, w2);
        bar->SetPanelWidth(0, bar->width() - w1 - w2);
        QCoreApplication::processEvents();
        const std::vector<QLabel*> panels = Panels();
        ASSERT_EQ(panels.size(), 3u);
        ExpectWhole(panels[1]);
        ExpectWhole(panels[2]);
        EXPECT_EQ(main->width(), width) << "the panels' widths do not push the window wider";
        // A longer message before the next tick: the first panel gives way.
        main->Status().SetEngineStatusText("Device driver setup is ok; the board answers");
        QCoreApplication::processEvents();
        ExpectWhole(panels[1]);
        ExpectWhole(panels[2]);
        // A panel given less than its text needs still shows the text.
        bar->SetPanelWidth(2, 3);
        QCoreApplication::processEvents();
        ExpectWhole(panels[2]);
    }
}

TEST_F(MainWindowLayout, ToolBarsAreListedByReadableTitles)
{
    std::unique_ptr<QMenu> menu(main->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<QString> entries;
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isCheckable())
            entries.push_back(action->text());
    EXPECT_EQ(entries.size(), 2u) << "the two tool bars";
    for (const QString& entry : entries) {
        EXPECT_FALSE(entry.trimmed().isEmpty());
        EXPECT_FALSE(entry.startsWith("ToolBar")) << entry.toStdString();
    }
}

TEST_F(MainWindowLayout, ResourceListsShowTheirWholeEntries)
{
    // The first board's lists when the window is first shown, then another board's.
    Control<TComboBox>(settings, "ComboBoxIRQ")->SetItems({"0"});
    Control<TComboBox>(settings, "ComboBoxBase")->SetItems({"1h"});
    Control<TComboBox>(settings, "ComboBoxDRQ")->SetItems({"0"});
    settings->show();
    QCoreApplication::processEvents();
    Control<TComboBox>(settings, "ComboBoxIRQ")->SetItems({"11", "12"});
    Control<TComboBox>(settings, "ComboBoxIRQ")->SetItemIndex(0);
    Control<TComboBox>(settings, "ComboBoxBase")->SetItems({"D000h", "300h"});
    Control<TComboBox>(settings, "ComboBoxBase")->SetItemIndex(0);
    Control<TComboBox>(settings, "ComboBoxDRQ")->SetItems({"1", "3", "5"});
    Control<TComboBox>(settings, "ComboBoxDRQ")->SetItemIndex(0);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    for (TComboBox* list : {Control<TComboBox>(settings, "ComboBoxIRQ"), Control<TComboBox>(settings, "ComboBoxBase"), Control<TComboBox>(settings, "ComboBoxDRQ")}) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(list->itemText(i)))
                << list->itemText(i).toStdString();
    }
}

TEST_F(MainWindowLayout, TheAboutBoxIsWideEnoughForItsTitle)
{
    for (int language : {0, 1}) {
        TAboutWindow about(main->State, main.get());
        about.SetLanguage(language);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(about.windowTitle());
        about.show();
        QCoreApplication::processEvents();
        // Room for the title and the window manager's buttons beside it.
        EXPECT_GE(about.width(), title + 100) << about.windowTitle().toStdString();
        about.hide();
    }
}

}  // namespace
