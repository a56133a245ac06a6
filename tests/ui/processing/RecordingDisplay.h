/*
 * Every `ILUPANEL` method here either returns 0 and does nothing or appends one `DisplayCall` to
 * `calls`. Tests clear `calls` before a paint and read it back by index, through `Names` or
 * through `Find`. `Paint` also writes the device it was given into the result record, as the main
 * window expects from a display.
 */
#pragma once
// A display object that records every call and its arguments in order, for checking what
// the main window hands the display component.
#include "quorvi/ILUPANEL.h"

#include <string>
#include <vector>

// One record per call; only the fields that call carries are filled, and the others keep their
// defaults.
struct DisplayCall {
    std::string name;
    int code = 0;                 // Param
    std::string text;             // Param with a unit text
    int intValue = 0;             // Param with an int (flags, fade)
    bool dc = false;              // Paint: a device was given
    RECT plot{};                  // Paint
    // `Paint` copies six floats, so the axis array it is given must hold at least six.
    std::array<float, 6> axes{};  // Paint
    int points = 0;               // Paint, DrawTraces, DrawSpectrum
    bool result = false;          // Paint: a result record was given
    int channels = 0;             // DrawTraces, DrawSpectrum
    int active = 0;
    // The samples pointer is kept as given, not copied, so it is only good for comparing with the
    // buffer's address.
    const void* data = nullptr;
    // Copied for `channels` entries.
    std::vector<COLORREF> colours;
    bool offsets = false;
    std::vector<MarkerStyle> markers;  // up to and without the ending record; empty for none
    bool markerList = false;
};

inline DisplayCall Named(const char* name)
{
    DisplayCall call;
    call.name = name;
    return call;
}

class RecordingDisplay : public ILUPANEL {
public:
    int Unused0() override { return 0; }
    int Release() override { return 0; }
    int SetStyle(const DisplayStyleRecord*) override { return 0; }
    int Param(int code, void* value) override
    {
        DisplayCall call = Named("Param");
        call.code = code;
        // Only unit and flag/fade codes have their value read, as text or as an int; for any other
        // code only the code is recorded.
        if (code == DISP_X_UNIT || code == DISP_Y_UNIT)
            call.text = static_cast<const char*>(value);
        else if (code == DISP_FLAGS || code == DISP_FADE)
            call.intValue = *static_cast<const int*>(value);
        calls.push_back(call);
        return 0;
    }
    int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result, int) override
    {
        DisplayCall call = Named("Paint");
        call.dc = dc != nullptr;
        // `plot` is dereferenced, so `Paint` must always be given a rectangle.
        call.plot = *plot;
        std::copy(axis, axis + 6, call.axes.begin());
        call.points = points;
        call.result = result != nullptr;
        if (result)
            result->Dc = dc;
        calls.push_back(call);
        return 0;
    }
    int DrawTraces(const std::int16_t* samples, int points, int channels, int active, const COLORREF* colours,
                   const float* offsets, const MarkerStyle* markers, int) override
    {
        calls.push_back(Drawing("DrawTraces", samples, points, channels, active, colours, offsets, markers));
        return 0;
    }
    int Unused6() override { return 0; }
    int DrawSpectrum(const float* data, int points, int channels, int active, const COLORREF* colours,
                     const float* offsets, const MarkerStyle* markers, int) override
    {
        calls.push_back(Drawing("DrawSpectrum", data, points, channels, active, colours, offsets, markers));
        return 0;
    }
    int EndPaint() override
    {
        calls.push_back(Named("EndPaint"));
        return 0;
    }
    int MouseMove(const RECT*, int, int) override { return 0; }
    int MouseButton(const RECT*, int, int, int) override { return 0; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const DisplayCall& c : calls)
            names.push_back(c.name == "Param" ? "Param" + std::to_string(c.code) : c.name);
        return names;
    }
    // Returns the first call of that name, or null. The pointer goes stale once `calls` grows or
    // is cleared.
    const DisplayCall* Find(const std::string& name) const
    {
        for (const DisplayCall& c : calls)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    std::vector<DisplayCall> calls;

private:
    static DisplayCall Drawing(const char* name, const void* data, int points, int channels, int active,
                               const COLORREF* colours, const float* offsets, const MarkerStyle* markers)
    {
        DisplayCall call = Named(name);
        call.data = data;
        call.points = points;
        call.channels = channels;
        call.active = active;
        // `colours` must point at one entry per channel.
        call.colours.assign(colours, colours + channels);
        call.offsets = offsets != nullptr;
        call.markerList = markers != nullptr;
        // Copies entries until one with `Kind` 0, which is left out. A null list gives no entries
        // and leaves `markerList` false.
        for (const MarkerStyle* m = markers; m && m->Kind != 0; ++m)
            call.markers.push_back(*m);
        return call;
    }
};
