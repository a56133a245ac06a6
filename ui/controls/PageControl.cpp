/*
 * Keeps its own ordered list of every page, shown or hidden, so that a hidden page's tab can be
 * removed and later put back in its old place. tabInserted records each new page; SetPageVisible
 * removes or reinserts tabs and keeps caption, icon and tool tip while a page is hidden. The
 * caption and icon setters write to the kept values for a hidden page and to the tab otherwise.
 */
#include "ui/controls/PageControl.h"

#include <algorithm>

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent)
{
}

void TPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    QWidget* page = widget(index);
    // A page already listed is coming back through SetPageVisible, which has set its entry itself.
    if (!page || Find(page))
        return;
    // A new page: it follows the page whose tab precedes it.
    auto place = pages_.begin();
    // At index 0 the page goes first; if the preceding tab's page is not listed, it goes last.
    if (index > 0) {
        QWidget* before = widget(index - 1);
        place = std::find_if(pages_.begin(), pages_.end(), [before](const Page& p) { return p.widget == before; });
        if (place != pages_.end())
            ++place;
    }
    pages_.insert(place, Page{page, {}, {}, {}, true});
}

TPageControl::Page* TPageControl::Find(QWidget* page)
{
    auto found = std::find_if(pages_.begin(), pages_.end(), [page](const Page& p) { return p.widget == page; });
    return found == pages_.end() ? nullptr : &*found;
}

const TPageControl::Page* TPageControl::Find(QWidget* page) const
{
    return const_cast<TPageControl*>(this)->Find(page);
}

int TPageControl::TabPositionOf(const Page& page) const
{
    int position = 0;
    // Example: pages A, B (hidden), C; C's tab goes at position 1, since only A is shown before
    // it.
    for (const Page& p : pages_) {
        if (&p == &page)
            break;
        if (p.visible)
            ++position;
    }
    return position;
}

void TPageControl::SetPageVisible(QWidget* page, bool visible)
{
    Page* p = Find(page);
    if (!p || p->visible == visible)
        return;
    if (visible) {
        p->visible = true;
        const int index = insertTab(TabPositionOf(*p), page, p->icon, p->caption);
        setTabToolTip(index, p->toolTip);
        return;
    }
    const int index = indexOf(page);
    // Kept before removal so that showing the page again restores its caption, icon and tool tip.
    p->caption = tabText(index);
    p->icon = tabIcon(index);
    p->toolTip = tabToolTip(index);
    p->visible = false;
    removeTab(index);
}

bool TPageControl::IsPageVisible(QWidget* page) const
{
    const Page* p = Find(page);
    return p && p->visible;
}

void TPageControl::SetPageCaption(QWidget* page, const QString& caption)
{
    if (Page* p = Find(page); p && !p->visible)
        p->caption = caption;
    else if (const int index = indexOf(page); index >= 0)
        setTabText(index, caption);
}

QString TPageControl::PageCaption(const QWidget* page) const
{
    if (const Page* p = Find(const_cast<QWidget*>(page)); p && !p->visible)
        return p->caption;
    const int index = indexOf(const_cast<QWidget*>(page));
    return index >= 0 ? tabText(index) : QString();
}

void TPageControl::SetPageIcon(QWidget* page, const QIcon& icon)
{
    if (Page* p = Find(page); p && !p->visible)
        p->icon = icon;
    else if (const int index = indexOf(page); index >= 0)
        setTabIcon(index, icon);
}
