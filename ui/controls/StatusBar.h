#pragma once
#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <vector>

// A status bar divided into panels, each holding one text. The first panel takes the width
// that the others leave, down to nothing; every other panel is at least as wide as its text,
// whatever width it is given, so a narrow window or a longer message never cuts a panel.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(int panels, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    int PanelWidth(int panel) const;
    // The width of a panel after the first; the first always takes what is left.
    void SetPanelWidth(int panel, int width);
    int TextWidth(const QString& text) const;

private:
    // Widens a panel after the first to its text when the width it was given is too small.
    void FitToText(int panel);

    std::vector<QLabel*> panels_;
    std::vector<int> askedWidths_;
};
