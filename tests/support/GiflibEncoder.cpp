// GiflibEncoder.h on giflib's output function interface.
#include "GiflibEncoder.h"

#include <gif_lib.h>

#include <cstring>

namespace GiflibEncoder {
namespace {

// Appends to the caller's vector. giflib compares the returned count with the one it asked for, so
// returning less would signal a write error.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

} // namespace

int Encode(int width, int height, const std::uint8_t* pixels,
           const std::array<GIF::TGifColor, 256>& palette, std::vector<std::uint8_t>& out)
{
    out.clear();
    std::array<GifColorType, 256> colors;
    for (int i = 0; i < 256; ++i)
        colors[i] = {palette[i].Red, palette[i].Green, palette[i].Blue};
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (gif == nullptr)
        return error;
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    // EGifPutLine may scribble on its line, so it gets a copy of each row.
    static std::vector<GifPixelType> row;
    // The buffer is static and keeps its capacity between calls, so two threads must not encode at
    // once.
    row.resize(static_cast<std::size_t>(width));
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
        std::memcpy(row.data(), pixels + static_cast<std::size_t>(y) * width, row.size());
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    // Read before the close, which frees gif.
    const int putError = ok ? 0 : gif->Error;
    int closeError = 0;
    // Closing also writes the trailer, so a failure here counts even when all rows went through.
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    // giflib works on its own copy of the map; this one remains ours to free.
    GifFreeMapObject(map);
    // The first failure wins over the close error, and -1 stands in where giflib left no code, so
    // 0 means success.
    if (!ok)
        return putError != 0 ? putError : -1;
    return closed ? 0 : (closeError != 0 ? closeError : -1);
}

} // namespace GiflibEncoder
