#pragma once
#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <vector>

// A status bar divided into panels, each holding one text; the first panel takes the
// width that the others leave.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(int panels, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    int PanelWidth(int panel) const;
    void SetPanelWidth(int panel, int width);
    int TextWidth(const QString& text) const;

private:
    std::vector<QLabel*> panels_;
};
