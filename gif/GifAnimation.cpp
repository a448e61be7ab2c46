// The GIF89a animation, written front to back as it is made: the logical screen, room for
// the global table, the loop extension, then each frame (a graphic control extension with
// delay, transparency and no disposal, and its image, compressed by the same LZW code
// stream as the still picture) straight into the temporary file, so that memory does not
// grow with the number of frames. The table, which the frames may still complete, is
// written into its room when the file is finished, then the trailer; only then is the file
// renamed to its name.
#include "gif/GifAnimation.h"

#include "gif/GifBlocks.h"
#include "gif/GifLzw.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace GifAnimation {
namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t GraphicControlLabel = 0xF9;
constexpr std::uint8_t ApplicationLabel = 0xFF;
constexpr std::uint8_t DoNotDispose = 1 << 2;  // disposal method 1, bits 2..4
constexpr std::uint8_t HasTransparency = 1;
constexpr std::uint64_t PaletteOffset = 13;  // right after the logical screen descriptor
// Frames are read whole before they are compressed, so that their codes can start as
// narrow as their largest index allows, up to this many pixels (the few megabytes a
// frame then takes, with its runs and trial encodings, stay within the memory allowed
// besides the pictures); larger ones go row by row with codes for any index. The first
// frames are held until HoldFrames of them or this many pixels are held.
constexpr std::uint64_t MaxHeldPixels = 4u << 20;
constexpr std::size_t HoldFrames = 64;
constexpr int TrialEvery = 4;

// The least minimum code size for indices up to top: the format allows 2 to 8 bits.
int MinCodeSize(int top)
{
    return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(top))));
}

void PutBytes(GIF::TGifSink& sink, std::initializer_list<std::uint8_t> bytes)
{
    GIF::PutBytes(sink, bytes.begin(), bytes.size());
}

void WriteGraphicControl(GIF::TGifSink& sink, int delay, int transparent)
{
    const auto flags = static_cast<std::uint8_t>(DoNotDispose | (transparent >= 0 ? HasTransparency : 0));
    PutBytes(sink, {ExtensionIntroducer, GraphicControlLabel, 4, flags});
    GIF::PutWord(sink, delay);
    PutBytes(sink, {static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0), 0});
}

// Play the frames over and over: the NETSCAPE2.0 application extension, loop count 0.
void WriteLoopForever(GIF::TGifSink& sink)
{
    PutBytes(sink, {ExtensionIntroducer, ApplicationLabel, 11});
    const char* const application = "NETSCAPE2.0";
    GIF::PutBytes(sink, reinterpret_cast<const std::uint8_t*>(application), 11);
    PutBytes(sink, {3, 1, 0, 0, 0});
}

const GIF::TGifPalette& Palette(const TAnimation& animation)
{
    return animation.Job.Palette != nullptr ? *animation.Job.Palette : GIF::DefaultPalette();
}

// Reads the frame whole.
void ReadFrame(TAnimation& animation, TFramePixels& frame, int left, int top, int width,
               int height, int delay)
{
    frame.Left = left;
    frame.Top = top;
    frame.Width = width;
    frame.Height = height;
    frame.Delay = delay;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    frame.Pixels.resize(pixels);
    frame.Kept.resize(pixels);
    for (int r = 0; r < height; ++r) {
        const std::size_t at = static_cast<std::size_t>(r) * width;
        animation.Job.RowSource(left, top + r, width, frame.Pixels.data() + at, frame.Kept.data() + at);
    }
}

void PutFrameStart(GIF::TGifSink& sink, int left, int top, int width, int height, int delay,
                   int transparent)
{
    WriteGraphicControl(sink, delay, transparent);
    GIF::WriteImageDescriptor(sink, left, top, width, height);
}

// The frame's image data in file indices, as its runs say, into out; returns its
// transparent index (or -1), or -2 when more than giveUpBeyond bytes came out.
int EncodeFrame(TAnimation& animation, TFramePixels& frame, std::vector<std::uint8_t>& out,
                std::size_t giveUpBeyond = SIZE_MAX)
{
    int largest = 0;
    const int transparent = ToFileIndices(animation.Indices, frame, animation.FilePixels, largest);
    GIF::TGifImage image;
    image.Pixels = animation.FilePixels.data();
    image.Width = frame.Width;
    image.Height = frame.Height;
    image.MinCodeSize = MinCodeSize(largest);
    image.GiveUpBeyond = giveUpBeyond;
    GIF::OpenMemorySink(animation.Trial, out);
    const bool complete = GIF::WriteImageData(animation.Trial, image);
    GIF::CloseSink(animation.Trial);
    return complete ? transparent : -2;
}

// A frame read whole: of the ways to write the pixels that the frames before show, the one
// whose code stream is shortest (the fewest runs mostly; all transparent where unchanged
// areas are large; all as their colors where the changes are spread thin). Every
// TrialEvery'th frame tries each way, the one that won last first, so that the others mostly
// give up early; the frames between take the last winner. (Trying each way on every frame
// gains a further 0.45 % on the default animation for twice the time of the frames' codes.)
void PutFrame(TAnimation& animation, TFramePixels& frame)
{
    MakeRuns(frame);
    ChooseTransparent(frame, TKeptPixels::FewestRuns);
    bool allClear = true, noneClear = true, noneKept = true;
    for (const TFramePixels::TRun& run : frame.Runs) {
        allClear &= run.Clear == run.Kept;
        noneClear &= run.Clear == 0;
        noneKept &= run.Kept == 0;
    }
    // The ways that give other pixels than the fewest runs.
    std::vector<TKeptPixels> ways{TKeptPixels::FewestRuns};
    if (!allClear)
        ways.push_back(TKeptPixels::Transparent);
    if (!noneClear && !noneKept)
        ways.push_back(TKeptPixels::AsTheirColors);
    const auto last = std::find(ways.begin(), ways.end(), animation.LastWay);
    if (last != ways.end()) {
        std::rotate(ways.begin(), last, last + 1);
        // Frames that follow each other are alike: between trials the last winner alone.
        if (animation.FramesSinceTrial++ % TrialEvery != 0)
            ways.resize(1);
    }

    std::vector<std::uint8_t>& best = animation.Encoded[0];
    std::vector<std::uint8_t>& trial = animation.Encoded[1];
    int transparent = -2;
    for (const TKeptPixels way : ways) {
        ChooseTransparent(frame, way);
        const int trialTransparent =
            EncodeFrame(animation, frame, transparent == -2 ? best : trial,
                        transparent == -2 ? SIZE_MAX : best.size());
        if (transparent == -2) {
            transparent = trialTransparent;
            animation.LastWay = way;
        } else if (trialTransparent != -2 && trial.size() < best.size()) {
            std::swap(best, trial);
            transparent = trialTransparent;
            animation.LastWay = way;
        }
    }
    PutFrameStart(animation.Sink, frame.Left, frame.Top, frame.Width, frame.Height, frame.Delay,
                  transparent);
    GIF::PutBytes(animation.Sink, best.data(), best.size());
    GIF::PutByteDirect(animation.Sink, 0x00);  // block terminator
}

// A frame too large to be read whole: its rows renumbered as they come, every pixel as its
// color (no frame's colors are known before its rows are read, so no number is known to be
// free for transparency), codes for any index.
void PutFrameByRows(TAnimation& animation, int left, int top, int width, int height, int delay)
{
    PutFrameStart(animation.Sink, left, top, width, height, delay, -1);
    GIF::TGifImage image;
    TIndexMap& map = animation.Indices;
    const TFrameRowSource rows = animation.Job.RowSource;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(width));
    image.RowSource = [&map, &kept, rows](int x, int y, int count, std::uint8_t* row) {
        rows(x, y, count, row, kept.data());
        ToFileIndices(map, row, count);
    };
    image.Left = left;
    image.Top = top;
    image.Width = width;
    image.Height = height;
    GIF::WriteImageData(animation.Sink, image);
    GIF::PutByteDirect(animation.Sink, 0x00);  // block terminator
}

// Ends the holding: numbers the colors from the held frames and writes them.
void PutHeldFrames(TAnimation& animation)
{
    if (!animation.Holding)
        return;
    animation.Holding = false;
    NumberByUse(animation.Indices, animation.Held);
    for (TFramePixels& frame : animation.Held) {
        PutFrame(animation, frame);
        frame = {};  // its memory no longer needed
    }
    animation.Held = {};
    animation.HeldPixels = 0;
}

} // namespace

int DelayHundredths(int ms)
{
    const long long hundredths = (static_cast<long long>(ms) + 5) / 10;
    return static_cast<int>(std::clamp<long long>(hundredths, MinDelay, 65535));
}

void Begin(TAnimation& animation, const std::string& name, const TJob& job, int width, int height)
{
    animation.Job = job;
    animation.Name = name;
    animation.ScreenWidth = width;
    animation.ScreenHeight = height;
    GIF::TGifSink& sink = animation.Sink;
    GIF::OpenFileSink(sink, name, job.ShownName);
    GIF::WriteLogicalScreen(sink, "89a", width, height);
    GIF::WriteGifPalette(sink, Palette(animation));  // its room; the final table comes at the end
    WriteLoopForever(sink);
}

void AddFrame(TAnimation& animation, int left, int top, int width, int height, int delay)
{
    try {
        const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        if (animation.Holding && animation.HeldPixels + pixels <= MaxHeldPixels) {
            animation.Held.emplace_back();
            ReadFrame(animation, animation.Held.back(), left, top, width, height, delay);
            animation.HeldPixels += pixels;
            if (animation.Held.size() == HoldFrames)
                PutHeldFrames(animation);
            return;
        }
        PutHeldFrames(animation);
        if (pixels <= MaxHeldPixels) {
            ReadFrame(animation, animation.Frame, left, top, width, height, delay);
            PutFrame(animation, animation.Frame);
        } else {
            PutFrameByRows(animation, left, top, width, height, delay);
        }
    } catch (...) {
        GIF::AbandonSink(animation.Sink);
        throw;
    }
}

void Finish(TAnimation& animation)
{
    GIF::TGifSink& sink = animation.Sink;
    try {
        PutHeldFrames(animation);
        GIF::PutByteDirect(sink, ';');  // trailer
        const GIF::TGifPalette& jobColors = Palette(animation);
        const TIndexMap& map = animation.Indices;
        GIF::TGifPalette colors{};  // entries no frame uses stay black
        for (int i = 0; i < 256; ++i)
            if (map.JobIndex[i] >= 0)
                colors[i] = jobColors[map.JobIndex[i]];
        const auto bytes = GIF::PaletteBytes(colors);
        GIF::PutBytesAt(sink, PaletteOffset, bytes.data(), bytes.size());
        GIF::CloseSink(sink);
    } catch (...) {
        GIF::AbandonSink(sink);
        throw;
    }
}

} // namespace GifAnimation
