// The screen snapshot, which joins the GIF writer to the canvas, and the colors of a series
// of GIF pictures of the canvas.
#pragma once

#include "gif/GIF.h"
#include "platform/Color.h"

#include <cstdint>
#include <string>

namespace ModulGraf {

// Writes the rectangle (both corners included) of the canvas as a GIF file.
void SaveScreenGif(const std::string& name, int x1, int y1, int x2, int y2);
// The same, to path: a name in the file system's own encoding, used as it is; the error
// names it so, or as shownName (UTF-8) when that is given.
void SaveScreenGifAs(const std::string& path, int x1, int y1, int x2, int y2,
                     const std::string& shownName = "");
std::uint8_t PixelColorIndex(int x, int y);

// The colors of a series of GIF pictures of the canvas that share one palette (the frames
// of an animation), by the snapshot's rules: StartGifColors sets GifColors from Palette and
// forgets the colors met before; GifColorIndex gives a screen color its index, the first
// time it meets a color that no entry holds the next spare entry (written into GifColors),
// once none is left the nearest palette color.
void StartGifColors();
std::uint8_t GifColorIndex(Platform::TColor color);
// The color table of the last snapshot or of the series; it lives as long as the program.
const GIF::TGifPalette& GifColors();

} // namespace ModulGraf
