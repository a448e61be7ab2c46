// The color model: 256 color indices, each with the color the canvas really shows
// (ColorTable, probed through the top-left pixel) and the color that was asked for
// (Palette); the sixteen standard colors, the circle colors and the text background.
#include "graphics/Palette.h"

#include "graphics/Drawing.h"

#include "graphics/SharedCanvas.h"
#include "platform/Canvas.h"

namespace KernGraf {

std::array<TColor, 256> ColorTable{};
std::array<TPaletteEntry, 256> Palette{};

int Black = 0, Blue = 0, Green = 0, Cyan = 0, Red = 0, Magenta = 0, Brown = 0, LightGray = 0,
    DarkGray = 0, LightBlue = 0, LightGreen = 0, LightCyan = 0, LightRed = 0, LightMagenta = 0,
    Yellow = 0, White = 0;

int CurrentColor = 0;
TColor FillColor = Platform::clWhite;
int TextBackground = 0;

TColor IndexColor(int index)
{
    return ColorTable[static_cast<std::uint8_t>(index)];
}

void SetDefaults()
{
    ColorTable.fill(0);
    Palette.fill(TPaletteEntry{});
    for (int* variable : {&Black, &Blue, &Green, &Cyan, &Red, &Magenta, &Brown, &LightGray,
                          &DarkGray, &LightBlue, &LightGreen, &LightCyan, &LightRed,
                          &LightMagenta, &Yellow, &White})
        *variable = 0;
    CurrentColor = 0;
    FillColor = Platform::clWhite;
    TextBackground = 0;
    CurrentPoint = {};
}

void SetPaletteEntry(int index, int factor, int r, int g, int b)
{
    // Unsigned, so that products out of the byte range carry into the next byte instead of
    // overflowing; the system passes only products 0..255.
    const auto f = static_cast<std::uint32_t>(factor);
    const std::uint32_t red = f * static_cast<std::uint32_t>(r);
    const std::uint32_t green = f * static_cast<std::uint32_t>(g);
    const std::uint32_t blue = f * static_cast<std::uint32_t>(b);
    const TColor probe = red + green * 256u + blue * 65536u;
    const auto slot = static_cast<std::uint8_t>(index);
    Platform::TCanvas* canvas = SharedCanvas::Canvas;
    if (canvas && canvas->Image.Valid(0, 0)) {
        Platform::SetPixel(*canvas, 0, 0, probe);
        ColorTable[slot] = Platform::GetPixel(*canvas, 0, 0);
    } else {
        // Nothing to ask: take the color as the canvas would show it, exactly.
        ColorTable[slot] = Platform::ColorToRGB(probe);
    }
    Palette[slot] = {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
                     static_cast<std::uint8_t>(red), 0};
}

void InitPalette()
{
    for (int i = 0; i < 256; ++i) {
        const TStandardColor& c = StandardPalette[i % 16];
        SetPaletteEntry(i, 4, c.Red, c.Green, c.Blue);
    }
    White = 15, Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6;
    LightGray = 7, DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11;
    LightRed = 12, LightMagenta = 13, Yellow = 14;
    SetPaletteEntry(15, 1, 255, 255, 255);
    SetTextBackground(White);
}

int FillIntensity(int intensity)
{
    // k = 23 * intensity / 20 exactly, to the nearest integer, ties to even.
    if (intensity <= 0)
        return 0;
    const std::int64_t n = 23 * static_cast<std::int64_t>(intensity);
    std::int64_t k = n / 20;
    const std::int64_t rest = n % 20;
    if (rest > 10 || (rest == 10 && k % 2 != 0))
        ++k;
    return k > 255 ? 255 : static_cast<int>(k);
}

void SetFillColor(int intensity, int index, int borderIndex)
{
    const int k = FillIntensity(intensity);
    const TColor c = Platform::ColorToRGB(IndexColor(index));
    // channel / 255 * k to the nearest integer; 2 * channel * k is even and 255 odd, so
    // no value lies halfway.
    auto scale = [k](TColor channel) { return (2 * channel * k + 255) / 510; };
    const TColor red = scale(c & 0xFF), green = scale((c >> 8) & 0xFF), blue = scale((c >> 16) & 0xFF);
    FillColor = blue * 65536 + green * 256 + red;
    SharedCanvas::Canvas->Brush.Color = FillColor;
    CurrentColor = borderIndex;
}

void SetTextBackground(int index)
{
    TextBackground = index;
}

} // namespace KernGraf
