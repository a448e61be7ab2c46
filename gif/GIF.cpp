#include "gif/GIF.h"

namespace GIF {

TGifPixelSource GifPixelSource = nullptr;
std::array<TGifColor, 256> GifPalette{};
bool GifPaletteSet = false;

} // namespace GIF
