/*
 * A test double of the display interface: each call of interest is appended to calls as a Call
 * holding copies of its arguments, so a test can check the order of calls through Names() and what
 * each one received, even after the caller's buffers are gone. Release only counts in releases and
 * never deletes, so the object can live on the stack and be checked after the code under test has
 * released it. DrawTraces records its name alone, while MouseButton and the unused slots record
 * nothing and return 0.
 */
#pragma once
// A display object for tests: records every call with copies of what it was given, and
// knows whether it has been released.
#include "quorvi/ILUPANEL.h"

#include <array>
#include <string>
#include <vector>

class RecordingDisplay : public ILUPANEL {
public:
    // One record shape for every call; only the fields the named call fills mean anything, the
    // rest keep their defaults.
    struct Call {
        std::string name;
        DisplayStyleRecord style{};
        int code = 0;
        std::string unit;  // Param of an axis unit
        DisplayScheme scheme{};
        HDC dc = nullptr;
        RECT rect{};
        std::array<float, 6> axis{};
        int points = 0;
        int channels = 0;
        int activeChannel = 0;
        COLORREF colour = 0;
        std::vector<float> data;
        std::vector<MarkerStyle> marks;
        int buttons = 0;
        int position = 0;
    };

    static Call Named(const char* name)
    {
        Call call;
        call.name = name;
        return call;
    }

    int Unused0() override { return 0; }
    int Release() override
    {
        ++releases;
        return 0;
    }
    int SetStyle(const DisplayStyleRecord* style) override
    {
        Call call = Named("SetStyle");
        call.style = *style;
        calls.push_back(call);
        return 1;
    }
    int Param(int code, void* value) override
    {
        Call call = Named("Param");
        call.code = code;
        // The value is read only for the scheme and the two axis-unit codes; any other code
        // records just the code, and value is not dereferenced.
        if (code == DISP_SCHEME)
            call.scheme = *static_cast<const DisplayScheme*>(value);
        if (code == DISP_X_UNIT || code == DISP_Y_UNIT)
            call.unit = static_cast<const char*>(value);
        calls.push_back(call);
        return 1;
    }
    int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult*, int) override
    {
        Call call = Named("Paint");
        call.dc = dc;
        call.rect = *plot;
        // Exactly six floats are copied, so the caller's axis array must hold at least six.
        std::copy(axis, axis + 6, call.axis.begin());
        call.points = points;
        calls.push_back(call);
        return 1;
    }
    int DrawTraces(const std::int16_t*, int, int, int, const COLORREF*, const float*, const MarkerStyle*, int) override
    {
        calls.push_back(Named("DrawTraces"));
        return 1;
    }
    int Unused6() override { return 0; }
    int DrawSpectrum(const float* data, int points, int channels, int activeChannel, const COLORREF* colours,
                     const float*, const MarkerStyle* markers, int) override
    {
        Call call = Named("DrawSpectrum");
        // points times channels floats are copied, e.g. 512 points by 2 channels gives 1024
        // values, laid out as the caller passed them.
        call.data.assign(data, data + points * channels);
        call.points = points;
        call.channels = channels;
        call.activeChannel = activeChannel;
        // Only the first colour is kept, so colours must not be null.
        call.colour = colours[0];
        // Markers are read up to one whose Kind is 0, which is not kept; a null markers pointer
        // gives no marks.
        for (const MarkerStyle* mark = markers; mark && mark->Kind != 0; ++mark)
            call.marks.push_back(*mark);
        calls.push_back(call);
        return 1;
    }
    int EndPaint() override
    {
        calls.push_back(Named("EndPaint"));
        return 1;
    }
    int MouseMove(const RECT* plot, int buttons, int position) override
    {
        Call call = Named("MouseMove");
        call.rect = *plot;
        call.buttons = buttons;
        call.position = position;
        calls.push_back(call);
        return 1;
    }
    int MouseButton(const RECT*, int, int, int) override { return 0; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }

    std::vector<Call> calls;
    int releases = 0;
};
