#pragma once
// The display object: frame, grid, axis labels, traces, spectra, marks, the zoom selection and
// the cursor. The antialiased build also keeps an afterglow of earlier traces.
#include "components/lupanel/Backdrop.h"
#include "components/lupanel/DevicePixels.h"
#include "components/lupanel/PlotMapping.h"
#include "components/lupanel/TraceDrawing.h"
#include "quorvi/ILUPANEL.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <string>

class PlotDisplay final : public ILUPANEL {
public:
    explicit PlotDisplay(bool antialiased);

    int Unused0() override { return 0; }
    int Release() override;
    int SetStyle(const DisplayStyleRecord* style) override;
    int Param(int code, void* value) override;
    int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result,
              int reserved) override;
    int DrawTraces(const std::int16_t* samples, int points, int channels, int activeChannel, const COLORREF* colours,
                   const float* offsets, const MarkerStyle* markers, int reserved) override;
    int Unused6() override { return 0; }
    int DrawSpectrum(const float* data, int points, int channels, int activeChannel, const COLORREF* colours,
                     const float* offsets, const MarkerStyle* markers, int reserved) override;
    int EndPaint() override;
    int MouseMove(const RECT* plot, int buttons, int position) override;
    int MouseButton(const RECT* plot, int button, int position, int action) override;

private:
    struct Style {
        int xCells = 10;
        int yCells = 8;
        int margin = 10;
        int markSize = 6;
        bool labels = true;
        QColor frame{0xF0, 0xF0, 0xF0};
        QColor background{0xA0, 0xA0, 0xA0};
        QColor grid{0xF0, 0xF0, 0xF0};
        QColor text{0, 0, 0};
        QFont font;
    };
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Series {
        const void* data;
        bool isFloat;
        std::int64_t points;
        int channels;
        int activeChannel;
        const COLORREF* colours;
        const float* offsets;
        const MarkerStyle* markers;
    };

    // What the frame, grid, selection band and axis labels show, and on what device. Their layer
    // is drawn again only when this changes.
    struct BackdropKey {
        QRect plot;
        AxisRange axis;
        std::int64_t points = 0;
        bool spectrum = false;
        bool zoomed = false;
        bool hasSelection = false;
        std::int64_t selectionFirst = 0;
        std::int64_t selectionEnd = 0;
        int styleVersion = 0;
        QString xUnit;
        QString yUnit;
        QRgb cursor = 0;
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const BackdropKey&) const = default;
    };

    DataArea AreaOf(const RECT& plot) const;
    PlotMapping MappingFor(const RECT& plot, std::int64_t points, bool spectrum) const;
    void UpdateMargins();
    void ClampSelection();
    bool CursorInside(const RECT& plot) const;

    int DrawSeries(const Series& series);
    void DrawSeriesOn(QPainter& painter, const Series& series, const PlotMapping& map, const ColumnExtremes* extremes);
    void DrawChannelOf(QPainter& painter, const std::optional<DevicePixels>& pixels, const Series& series, int channel,
                       const PlotMapping& map);
    void DrawMarks(QPainter& painter, const Series& series, const PlotMapping& map);
    void DrawBackdrop(QPainter& painter, const PlotMapping& map);
    void DrawBackdropOn(QPainter& painter, const PlotMapping& map);
    void DrawBackground(QPainter& painter, const PlotMapping& map);
    void DrawLabels(QPainter& painter, const PlotMapping& map);
    void DrawSelection(QPainter& painter, const PlotMapping& map);
    void DrawCursor(QPainter& painter, const PlotMapping& map);
    void ShowAfterglow(QPainter& painter, const PlotMapping& map);
    void Forget();

    const bool antialiased_;
    Style style_;
    int styleVersion_ = 0;
    Margins margins_;
    int flags_ = 0;
    QString xUnit_;
    QString yUnit_;
    int zoomPercent_ = 50;
    QColor cursorColour_{0x80, 0xC0, 0x80};
    int fade_ = 0;

    // What the paint changes on the caller's painter, put back by EndPaint. Kept here rather
    // than on the painter's own state stack, so that a paint that never reaches EndPaint
    // leaves no saved state behind on a painter that is about to end.
    struct CallerState {
        QPen pen;
        QBrush brush;
        QFont font;
        QPainter::RenderHints hints;
    };

    // The paint in progress.
    QPainter* painter_ = nullptr;
    CallerState callerState_;
    QTransform baseTransform_;
    bool painting_ = false;
    RECT plot_{0, 0, 0, 0};
    AxisRange axis_;
    std::int64_t points_ = 0;
    bool spectrumPaint_ = false;
    bool afterglowShown_ = false;
    QImage afterglow_;
    BackdropKey backdropKey_;
    Backdrop backdrop_;
    // The envelope of the block being drawn, kept so that each paint reuses its storage.
    ColumnExtremes extremes_;
    std::vector<ColumnLinePainter::EnvelopeChannel> envelope_;
    ColumnLinePainter columnLines_;

    // Mouse state, in client coordinates and in samples of the data last painted.
    int mouseX_ = -1;
    int mouseY_ = -1;
    bool mouseKnown_ = false;
    bool selecting_ = false;
    std::int64_t anchor_ = 0;
    std::int64_t selectionFirst_ = 0;
    std::int64_t selectionEnd_ = 0;
    bool hasSelection_ = false;
    bool zoomed_ = false;
};
