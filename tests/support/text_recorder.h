#pragma once
// A paint device that keeps every text drawn on it with its font, and draws nothing else, so that
// a test reads what a painting wrote without assuming any glyph of the installed fonts.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <climits>
#include <vector>

class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QFont font;
        QPointF at;  // the start of its baseline
    };
    TextRecorder() : engine_(this) { }
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<Text> texts;

    bool Has(const QString& text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
    }

    // The texts drawn one after the other on one baseline, joined: a line that mixes scripts or
    // fonts arrives in several pieces.
    std::vector<QString> Lines() const
    {
        std::vector<QString> lines;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0 && texts[i].at.y() == texts[i - 1].at.y())
                lines.back() += texts[i].text;
            else
                lines.push_back(texts[i].text);
        }
        return lines;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 440;
        case PdmHeight: return 320;
        case PdmWidthMM: return 440 * 254 / 960;
        case PdmHeightMM: return 320 * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawLines(const QLineF*, int) override { }
        void drawRects(const QRectF*, int) override { }
        void drawPoints(const QPointF*, int) override { }
        void drawEllipse(const QRectF&) override { }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            owner_->texts.push_back({item.text(), item.font(), at});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* owner_;
    };
    mutable Engine engine_;
};
