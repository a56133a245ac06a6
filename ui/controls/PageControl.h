#pragma once
#include <QIcon>
#include <QString>
#include <QTabWidget>

#include <vector>

// A page control whose hidden pages leave the tab row altogether and come back in their own
// place. Qt's tab bar mishandles tabs hidden in place: a hidden last tab stops the row from
// scrolling and pushes it aside, Ctrl+Tab stops on hidden tabs and draws the hidden label
// above the row. Pages are added with addTab as usual; hide and show them only through
// SetPageVisible, and change a caption or picture through SetPageCaption and SetPageIcon,
// so that a hidden page keeps them.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    void SetPageVisible(QWidget* page, bool visible);
    bool IsPageVisible(QWidget* page) const;
    void SetPageCaption(QWidget* page, const QString& caption);
    QString PageCaption(const QWidget* page) const;
    void SetPageIcon(QWidget* page, const QIcon& icon);

    // Hiding by index would leave the hidden tab in the row.
    void setTabVisible(int index, bool visible) = delete;

protected:
    void tabInserted(int index) override;

private:
    struct Page {
        QWidget* widget;
        QString caption;
        QIcon icon;
        QString toolTip;
        bool visible = true;
    };
    Page* Find(QWidget* page);
    const Page* Find(QWidget* page) const;
    // Where a page's tab goes: after the shown pages that come before it.
    int TabPositionOf(const Page& page) const;

    std::vector<Page> pages_;
};
