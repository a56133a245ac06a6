// Column lines drawn by a widget inside a window, whose painter is redirected to the window's
// picture: set directly, they land where the painter would put them, and never outside the part
// of the widget that shows.
#include "components/lupanel/DevicePixels.h"
#include "components/lupanel/TraceDrawing.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <random>

namespace {

QApplication& StartApplication()
{
    static int argc = 1;
    static char name[] = "device_pixels_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class LinesWidget : public QWidget {
public:
    using QWidget::QWidget;
    ColumnLineSet set;
    bool byPen = false;   // draw with the painter's own pen instead
    bool direct = false;  // whether the last paint could set pixels directly

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(60, 60, 60));
        painter.setClipRect(QRect(5, 4, 90, 70));
        direct = DevicePixelsOf(painter).has_value();
        if (!byPen) {
            ColumnLinePainter().Draw(painter, set);
            return;
        }
        for (const ColumnLineSet::Channel& channel : set.channels) {
            painter.setPen(QPen(QColor::fromRgb(channel.colour), 0));
            painter.drawLines(channel.lines.data(), static_cast<int>(channel.lines.size()));
        }
    }
};

ColumnLineSet Lines()
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> row(-10.0, 100.0);
    ColumnLineSet set;
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0)}) {
        ColumnLineSet::Channel channel{colour, {}};
        for (int x = 0; x < 110; ++x)
            channel.lines.emplace_back(x + 0.5, row(random), x + 0.5, row(random));
        set.channels.push_back(channel);
    }
    return set;
}

struct Placement {
    bool covered;  // a sibling lies over part of the widget
};

class RedirectedWidget : public ::testing::TestWithParam<Placement> { };

TEST_P(RedirectedWidget, SetsThePixelsThePenSets)
{
    StartApplication();
    QWidget window;
    window.resize(200, 150);
    auto* lines = new LinesWidget(&window);
    lines->setGeometry(37, 23, 120, 90);
    lines->set = Lines();
    if (GetParam().covered) {
        auto* cover = new QWidget(&window);
        cover->setAutoFillBackground(true);
        cover->setGeometry(100, 60, 80, 70);
    }
    const QImage direct = window.grab().toImage();
    EXPECT_EQ(lines->direct, !GetParam().covered) << "a widget partly covered is left to the painter";
    lines->byPen = true;
    const QImage byPen = window.grab().toImage();
    EXPECT_TRUE(direct == byPen);
}

INSTANTIATE_TEST_SUITE_P(OpenAndCovered, RedirectedWidget, ::testing::Values(Placement{false}, Placement{true}));

}  // namespace
