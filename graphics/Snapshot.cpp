// The screen snapshot: a rectangle of the canvas as a GIF file. The file's palette is the
// library's Palette; each pixel becomes the lowest color index whose ColorTable entry holds
// its color. A color that no entry holds (an exclusive-or mixture) takes a spare entry of
// the file's palette, one that only repeats a lower entry, so the file shows what the screen
// shows; only when no spare is left does the nearest palette color stand in. Palette and
// ColorTable themselves stay as they are.
#include "graphics/Snapshot.h"

#include "gif/GIF.h"
#include "graphics/FensterGraf.h"
#include "platform/FrontEnd.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ModulGraf {
namespace {

using Platform::TColor;

constexpr int FirstSpare = 16;  // the sixteen named colors are never given away

// The colors of this snapshot and their indices: every ColorTable color (with its lowest
// index) and every color that took a spare entry. Open addressing; at most 256 + 240 of
// the 1024 slots are used, so a probe ends soon.
constexpr std::uint32_t NoColor = 0xFFFFFFFF;  // a TColor has no top byte
struct TColorSlot {
    std::uint32_t Color = NoColor;
    std::uint8_t Index = 0;
};
constexpr int MapSize = 1024;
std::array<TColorSlot, MapSize> ColorMap;

// Colors that found no room, with the palette index that stands in for them: a small cache
// in front of the search for the nearest color (a slot keeps the last color hashed to it).
constexpr int NearSize = 4096;
std::array<TColorSlot, NearSize> NearestCache;

std::array<std::uint8_t, 256> Spares;  // spare palette entries, lowest first
int SpareCount = 0;
int SparesUsed = 0;

// The file's color table: the library's Palette with the colors that took spare entries.
GIF::TGifPalette FileColors{};
bool SnapshotRunning = false;  // ColorMap and FileColors describe the current snapshot

inline int Hash(TColor color, int size)
{
    return static_cast<int>((color * 0x9E3779B1u) >> 16) & (size - 1);
}

// The slot of color in ColorMap, or the empty slot where it belongs.
inline int MapSlot(TColor color)
{
    int i = Hash(color, MapSize);
    while (ColorMap[i].Color != NoColor && ColorMap[i].Color != color)
        i = (i + 1) & (MapSize - 1);
    return i;
}

inline GIF::TGifColor GifColor(TColor color)
{
    return {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color >> 16)};
}

// The entry of palette closest to color (squared distance in red, green, blue); the
// lowest such index.
int Nearest(TColor color, const GIF::TGifPalette& palette)
{
    const GIF::TGifColor c = GifColor(color);
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const GIF::TGifColor& p = palette[i];
        const int dr = c.Red - p.Red, dg = c.Green - p.Green, db = c.Blue - p.Blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Palette (blue, green, red) in the file's order.
GIF::TGifPalette PaletteAsGif()
{
    GIF::TGifPalette colors;
    for (int i = 0; i < 256; ++i) {
        const KernGraf::TPaletteEntry& p = KernGraf::Palette[i];
        colors[i] = {p.Red, p.Green, p.Blue};
    }
    return colors;
}

// The file's index for a screen color: from the map; a color met for the first time that no
// entry holds takes the next spare entry; once none is left, the nearest palette color
// stands in (the palette no longer changes then).
inline std::uint8_t IndexOf(TColor color)
{
    TColorSlot& known = ColorMap[MapSlot(color)];
    if (known.Color == color)
        return known.Index;
    if (SparesUsed < SpareCount) {
        const std::uint8_t index = Spares[SparesUsed++];
        known = {color, index};
        FileColors[index] = GifColor(color);
        return index;
    }
    TColorSlot& near = NearestCache[Hash(color, NearSize)];
    if (near.Color != color)
        near = {color, static_cast<std::uint8_t>(Nearest(color, FileColors))};
    return near.Index;
}

// FileColors from Palette; the map from ColorTable, lowest index first; the spare entries:
// those of 16 and more whose requested and displayed colors both repeat a lower entry,
// so that no pixel can ever be written with them.
void PrepareColors()
{
    ColorMap.fill(TColorSlot{});
    NearestCache.fill(TColorSlot{});
    SpareCount = SparesUsed = 0;
    FileColors = PaletteAsGif();
    for (int i = 0; i < 256; ++i) {
        const TColor color = KernGraf::ColorTable[i];
        TColorSlot& slot = ColorMap[MapSlot(color)];
        const bool shown = slot.Color == color;
        if (!shown)
            slot = {color, static_cast<std::uint8_t>(i)};
        bool repeated = false;
        for (int j = 0; j < i && !repeated; ++j) {
            const GIF::TGifColor &a = FileColors[i], &b = FileColors[j];
            repeated = a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
        }
        if (i >= FirstSpare && shown && repeated)
            Spares[SpareCount++] = static_cast<std::uint8_t>(i);
    }
}

const Platform::TPixelImage& Screen()
{
    return FensterGraf::Canvas->Image;
}

// The first column from `from` on (before `to`) whose pixel is not raw, or to. Eight pixels
// are compared at a time: the screen is mostly long runs of one color.
inline int RunEnd(const Platform::TPixel* line, int from, int to, Platform::TPixel raw)
{
    int c = from;
    for (; c + 8 <= to; c += 8) {
        Platform::TPixel differ = 0;
        for (int k = 0; k < 8; ++k)
            differ |= line[c + k] ^ raw;
        if (differ != 0)
            break;
    }
    while (c < to && line[c] == raw)
        ++c;
    return c;
}

// Calls take(color, at) for each pixel (x + at, y), 0 <= at < count, whose color differs
// from the one before (last, carried from call to call); pixels off the image are white, as
// the canvas reads them.
template <typename Take>
void ForEachColorChange(int x, int y, int count, TColor& last, Take take)
{
    const Platform::TPixelImage& image = Screen();
    auto meet = [&](TColor color, std::int64_t column) {
        if (color != last) {
            last = color;
            take(color, static_cast<int>(column - x));
        }
    };
    const std::int64_t end = static_cast<std::int64_t>(x) + count;
    const int left = static_cast<int>(std::clamp<std::int64_t>(x, 0, image.Width));
    const int right = static_cast<int>(std::clamp<std::int64_t>(end, 0, image.Width));
    if (y < 0 || y >= image.Height || left >= right) {
        meet(Platform::clWhite, x);
        return;
    }
    if (x < left)
        meet(Platform::clWhite, x);
    const Platform::TPixel* line = image.Row(y);
    for (int c = left; c < right;) {
        meet(Platform::FromPixel(line[c]), c);
        c = RunEnd(line, c + 1, right, line[c]);
    }
    if (end > right)
        meet(Platform::clWhite, right);
}

// The writer's row source: the indices of a row, each color looked up once per run.
void PixelRow(int x, int y, int count, std::uint8_t* row)
{
    TColor last = NoColor;
    int from = 0;
    std::uint8_t index = 0;
    ForEachColorChange(x, y, count, last, [&](TColor color, int at) {
        std::fill(row + from, row + at, index);
        index = IndexOf(color);
        from = at;
    });
    std::fill(row + from, row + count, index);
}

// Between snapshots: the lowest index whose ColorTable entry holds color, else the index
// of the nearest Palette color.
std::uint8_t PlainIndexOf(TColor color)
{
    for (int i = 0; i < 256; ++i)
        if (KernGraf::ColorTable[i] == color)
            return static_cast<std::uint8_t>(i);
    return static_cast<std::uint8_t>(Nearest(color, PaletteAsGif()));
}

} // namespace

void StartGifColors()
{
    PrepareColors();
}

std::uint8_t GifColorIndex(TColor color)
{
    return IndexOf(color);
}

std::uint8_t PixelColorIndex(int x, int y)
{
    const TColor color = Platform::GetPixel(*FensterGraf::Canvas, x, y);
    return SnapshotRunning ? IndexOf(color) : PlainIndexOf(color);
}

const GIF::TGifPalette& GifColors()
{
    return FileColors;
}

void SaveScreenGifAs(const std::string& path, int x1, int y1, int x2, int y2,
                     const std::string& shownName)
{
    PrepareColors();
    GIF::TGifJob job;
    job.PixelSource = PixelColorIndex;
    job.RowSource = PixelRow;
    job.Palette = &FileColors;
    // Spare entries are given out as the writer meets their colors, so the writer holds the
    // image data back until the table is complete: the canvas is read once.
    job.PaletteFromPixels = true;
    job.ShownName = shownName;
    struct TRunning {
        TRunning() { SnapshotRunning = true; }
        ~TRunning() { SnapshotRunning = false; }
    } running;
    GIF::WriteGifRect(path, job, x1, y1, x2, y2);
    FrontEnd::Current.FileWritten(path);
}

void SaveScreenGif(const std::string& name, int x1, int y1, int x2, int y2)
{
    // The name is Windows-1252, the file system wants its own encoding; the error message
    // (UTF-8, as every error's) names the file as the program knows it.
    SaveScreenGifAs(Win1252::ToUtf8(name), x1, y1, x2, y2, Win1252::ToUtf8(name));
}

} // namespace ModulGraf
