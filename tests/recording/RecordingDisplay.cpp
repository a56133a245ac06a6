// A display library that draws nothing: every call the program makes on it becomes one line
// of a journal, with its arguments, the bytes of its records and a digest of its data, and
// never a pointer value or a handle. The file is named, as the simulated boards' journals
// are, by the registry value "Journal" under Simulation\Display. Built once for each
// registry key the program loads a display from; the lines start with that key and the
// object's number in the order the journal's objects were made.
#include "components/boards/CallJournal.h"
#include "components/boards/FaultSwitches.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/ILUPANEL.h"
#include "tests/recording/DataDigest.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#ifndef RECORDING_DISPLAY_KEY
#error "RECORDING_DISPLAY_KEY names the registry key the library stands for"
#endif

namespace {

using boards::Hex;
using boards::HexBytes;

std::string Presence(const void* pointer)
{
    return pointer ? "set" : "null";
}

std::string Text(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

std::string Rect(const RECT* rect)
{
    if (!rect)
        return "null";
    return Number(rect->left) + "," + Number(rect->top) + "," + Number(rect->right) + "," + Number(rect->bottom);
}

// The values written by `format`, separated by commas; "null" for no array.
template <class T, class Format> std::string Joined(const T* values, int count, Format format)
{
    if (!values)
        return "null";
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + format(values[i]);
    return text;
}

template <class T> std::string List(const T* values, int count)
{
    return Joined(values, count, [](T value) { return Number(value); });
}

std::string Colours(const COLORREF* colours, int count)
{
    return Joined(colours, count, Hex);
}

// The records up to the all-zero one that ends the list, the end included.
std::string Marks(const MarkerStyle* marks)
{
    if (!marks)
        return "null";
    std::string text;
    for (const MarkerStyle* mark = marks;; ++mark) {
        text += (mark == marks ? "" : ",") + HexBytes(mark, sizeof *mark);
        if (mark->Kind == 0)
            return text;
    }
}

template <class T> std::string Data(const T* values, int points, int channels)
{
    return ValuesAndDigest(values, std::max(points, 0) * static_cast<long long>(std::max(channels, 0)));
}

std::string Result(int result)
{
    return " -> " + std::to_string(result);
}

// Objects are numbered anew for each journal: the library may stay loaded from one test
// to the next.
class ObjectNumbers {
public:
    int Next(const std::string& journal)
    {
        std::lock_guard lock(mutex_);
        if (journal != journal_) {
            journal_ = journal;
            last_ = 0;
        }
        return ++last_;
    }

private:
    std::mutex mutex_;
    std::string journal_;
    int last_ = 0;
};

ObjectNumbers objectNumbers;

}  // namespace

namespace recording_display {

class RecordingDisplay final : public ILUPANEL {
public:
    RecordingDisplay()
    {
        const std::string path = boards::ReadFaultSwitches("Display").journalPath;
        journal_.SetPath(path);
        name_ = std::string(RECORDING_DISPLAY_KEY) + "#" + std::to_string(objectNumbers.Next(path));
        Write("Create");
    }

    int Unused0() override { return Write("Unused0", 0); }

    int Release() override
    {
        Write("Release", 0);
        delete this;
        return 0;
    }

    int SetStyle(const DisplayStyleRecord* style) override
    {
        if (!style)
            return Write("SetStyle record=null", 0);
        DisplayStyleRecord bytes = *style;
        bytes.FontName = nullptr;
        bytes.Window = nullptr;
        return Write("SetStyle record=" + HexBytes(&bytes, sizeof bytes) + " font=" + Text(style->FontName)
                         + " window=" + Presence(style->Window),
                     1);
    }

    int Param(int code, void* value) override
    {
        const std::string call = "Param code=" + std::to_string(code);
        if (!value)
            return Write(call + " value=null", 0);
        switch (code) {
        case DISP_FLAGS: return Write(call + " in=" + Hex(static_cast<unsigned>(*static_cast<const int*>(value))), 1);
        case DISP_ZOOM_PERCENT:
        case DISP_FADE: return Write(call + " in=" + Number(*static_cast<const int*>(value)), 1);
        case DISP_X_UNIT:
        case DISP_Y_UNIT: return Write(call + " in=" + Text(static_cast<const char*>(value)), 1);
        case DISP_SCHEME: return Write(call + " in=" + HexBytes(value, sizeof(DisplayScheme)), 1);
        default:
            // Out values (the zoom selection, the cursor) are not answered: nothing is drawn.
            return Write(call + " value=set", 0);
        }
    }

    int Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result,
              int reserved) override
    {
        if (result) {
            *result = DisplayPaintResult{};
            result->Dc = dc;
        }
        return Write("Paint dc=" + Presence(dc) + " plot=" + Rect(plot) + " axis=" + List(axis, 6) + " points="
                         + Number(points) + " result=" + Presence(result) + " reserved=" + Number(reserved),
                     1);
    }

    int DrawTraces(const std::int16_t* samples, int points, int channels, int activeChannel, const COLORREF* colours,
                   const float* offsets, const MarkerStyle* markers, int reserved) override
    {
        return Write("DrawTraces" + Drawing(points, channels, activeChannel, colours, offsets, markers, reserved)
                         + " samples=" + Data(samples, points, channels),
                     1);
    }

    int Unused6() override { return Write("Unused6", 0); }

    int DrawSpectrum(const float* data, int points, int channels, int activeChannel, const COLORREF* colours,
                     const float* offsets, const MarkerStyle* markers, int reserved) override
    {
        return Write("DrawSpectrum" + Drawing(points, channels, activeChannel, colours, offsets, markers, reserved)
                         + " data=" + Data(data, points, channels),
                     1);
    }

    int EndPaint() override { return Write("EndPaint", 1); }

    int MouseMove(const RECT* plot, int buttons, int position) override
    {
        return Write("MouseMove plot=" + Rect(plot) + " buttons=" + Number(buttons) + " position=" + Hex(position), 0);
    }

    int MouseButton(const RECT* plot, int button, int position, int action) override
    {
        return Write("MouseButton plot=" + Rect(plot) + " button=" + Number(button) + " position=" + Hex(position)
                         + " action=" + Number(action),
                     0);
    }

private:
    ~RecordingDisplay() = default;

    static std::string Drawing(int points, int channels, int activeChannel, const COLORREF* colours,
                               const float* offsets, const MarkerStyle* markers, int reserved)
    {
        return " points=" + Number(points) + " channels=" + Number(channels) + " active=" + Number(activeChannel)
            + " colours=" + Colours(colours, channels) + " offsets=" + List(offsets, channels)
            + " markers=" + Marks(markers) + " reserved=" + Number(reserved);
    }

    void Write(const std::string& line) { journal_.Write(name_ + " " + line); }

    int Write(const std::string& call, int result)
    {
        Write(call + Result(result));
        return result;
    }

    boards::CallJournal journal_;
    std::string name_;
};

class RecordingDisplayFactory final : public IComponentFactory {
public:
    void* CreateInstance(const char* name, std::intptr_t) override
    {
        if (!name || std::strcmp(name, "ILUPANEL") != 0)
            return nullptr;
        return static_cast<ILUPANEL*>(new (std::nothrow) RecordingDisplay);
    }
};

}  // namespace recording_display

extern "C" __attribute__((visibility("default"))) recording_display::RecordingDisplayFactory StaticFactory;
recording_display::RecordingDisplayFactory StaticFactory;
