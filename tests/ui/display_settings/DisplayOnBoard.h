#pragma once
// The program started on simulated board A, offscreen, with what the plot shows read back
// from its pixels.
#include "tests/ui/mouse/PlotFixture.h"

#include <QImage>

#include <string>
#include <vector>

class DisplayOnBoard : public PlotFixture {
public:
    // Time traces of channel 0 in volts, blocks ready at once.
    static constexpr const char* kBoardA = "BlockSize = 1024 ;\r\nYScale = 1 ;\r\nChannel = 0 0 -1 ;\r\n";

    using PlotFixture::AcquireBlock;
    using PlotFixture::Start;

    QImage Picture() const { return plot->grab().toImage(); }

    static QRgb Rgb(COLORREF colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

    // Pixels of the colour inside the rectangle of the plot's data.
    static int CountInside(const QImage& image, COLORREF colour)
    {
        int count = 0;
        const QRgb wanted = Rgb(colour);
        for (int y = image.height() / 10; y < image.height() * 9 / 10; ++y)
            for (int x = image.width() / 10; x < image.width() * 9 / 10; ++x)
                count += image.pixel(x, y) == wanted;
        return count;
    }

    // A pixel of the frame around the axes: right of the data area, where no label is drawn
    // (the top left corner holds the unit, whose glyph depends on the installed fonts).
    static QRgb FramePixel(const QImage& image) { return image.pixel(image.width() - 3, image.height() / 2); }

    // Where the data area begins: the first column mostly in the background colour (the axis
    // labels take the room before it; a trace or the grid covers only part of a column).
    int DataLeft(const QImage& image) const
    {
        const QRgb background = Rgb(form->State.DisplayStyle.BackgroundColour);
        for (int x = 0; x < image.width(); ++x) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                count += image.pixel(x, y) == background;
            if (count > image.height() / 2)
                return x;
        }
        return -1;
    }

    // The spectrum or the traces on view, as floats.
    std::vector<float> ShownSpectrum() const
    {
        const auto* data = static_cast<const float*>(form->State.View.Data);
        const int count = form->State.View.Points * std::max(form->State.View.Channels, 1);
        return data && form->State.View.Mode == 1 ? std::vector<float>(data, data + count) : std::vector<float>{};
    }

    TMainWindowForm& Form() { return *form; }
    TSettingsWindowForm& Settings() { return *form->Settings; }
    TestDialogResponder& Dialogs() { return dialogs; }

    std::string MessageTexts() const
    {
        std::string texts;
        for (const RecordedQuestion& question : dialogs.Questions())
            texts += question.text + "|";
        return texts;
    }

    int remembered = 0;  // what a step keeps for a later check
};
