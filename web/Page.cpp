// Each operation of the page is one call into the page's script. Strings go across as UTF-8
// in the module's memory; a string that the page returns is copied into memory the module
// allocates and frees here.
#include "web/Page.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Page {
namespace {

// clang-format off
EM_JS(void, PageSetPictureSize, (int width, int height, int zoom), {
    Module.page.setPictureSize(width, height, zoom);
});
// rgba arrives in the script as a plain number, the address of the picture's first byte in the
// module's memory. The script also needs pictureWidth, because a rectangle's rows lie pictureWidth
// * 4 bytes apart, not width * 4.
EM_JS(void, PageShow, (const std::uint8_t* rgba, int pictureWidth, int x, int y, int width, int height), {
    Module.page.show(rgba, pictureWidth, x, y, width, height);
});
// cell is a byte address, while HEAP32 is indexed in 4-byte integers, hence the shift: address
// 4096 gives the elements 1024, 1025 and 1026. The order written here, width, height, ascent, is
// the one in which Measure reads them back.
EM_JS(void, PageMeasure, (const char* text, int pixelHeight, int bold, int fixedPitch, int* cell), {
    const measured = Module.page.measure(UTF8ToString(text), pixelHeight, bold != 0, fixedPitch != 0);
    HEAP32[cell >> 2] = measured[0];
    HEAP32[(cell >> 2) + 1] = measured[1];
    HEAP32[(cell >> 2) + 2] = measured[2];
});
EM_JS(void, PageRasterise, (const char* text, int pixelHeight, int bold, int fixedPitch,
                            std::uint8_t* mask, int width, int height, int ascent), {
    Module.page.rasterise(UTF8ToString(text), pixelHeight, bold != 0, fixedPitch != 0, mask, width, height, ascent);
});
// lengthBytesUTF8 counts bytes without the closing zero, so one more is allocated: "Größe" has 5
// characters but 7 bytes and takes 8. The memory passes to the caller, which must free it.
EM_ASYNC_JS(char*, PageAsk, (const char* prompt, const char* preset), {
    const answer = await Module.page.ask(UTF8ToString(prompt), UTF8ToString(preset));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});
EM_JS(void, PageShowNotice, (const char* text, int timed), {
    Module.page.showNotice(UTF8ToString(text), timed != 0);
});
EM_JS(void, PageHideNotice, (), {
    Module.page.hideNotice();
});
EM_JS(void, PageShowMessage, (const char* text), {
    Module.page.showMessage(UTF8ToString(text));
});
// Calls the same script function as PageShowMessage, but awaits its promise, so the C++ caller
// goes on only once that is settled.
EM_ASYNC_JS(void, PageShowMessageAndWait, (const char* text), {
    await Module.page.showMessage(UTF8ToString(text));
});
// slice copies the bytes out of the module's memory, so the script holds its own data. A view
// would not do: DownloadFile's buffer is gone as soon as it returns.
EM_JS(void, PageDownload, (const char* name, const std::uint8_t* bytes, std::size_t size, const char* type), {
    Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size), UTF8ToString(type));
});
EM_ASYNC_JS(void, PageProgress, (double done), {
    await Module.page.progress(done);
});
EM_JS(void, PageEnd, (), {
    Module.page.end();
});
EM_JS(int, PageActive, (), {
    return Module.page.active() ? 1 : 0;
});
// clang-format on

} // namespace

void SetPictureSize(int width, int height, int zoom)
{
    PageSetPictureSize(width, height, zoom);
}

void Show(const std::uint8_t* rgba, int pictureWidth, int x, int y, int width, int height)
{
    PageShow(rgba, pictureWidth, x, y, width, height);
}

TTextCell Measure(const std::string& text, int pixelHeight, bool bold, bool fixedPitch)
{
    int cell[3] = {0, 0, 0};
    PageMeasure(text.c_str(), pixelHeight, bold, fixedPitch, cell);
    return {cell[0], cell[1], cell[2]};
}

void Rasterise(const std::string& text, int pixelHeight, bool bold, bool fixedPitch,
               const TTextCell& cell, std::uint8_t* mask)
{
    PageRasterise(text.c_str(), pixelHeight, bold, fixedPitch, mask, cell.Width, cell.Height, cell.Ascent);
}

std::string Ask(const std::string& prompt, const std::string& preset)
{
    char* answer = PageAsk(prompt.c_str(), preset.c_str());
    // The text must be copied before the free, since answer points into the memory that PageAsk
    // allocated.
    std::string text(answer);
    std::free(answer);
    return text;
}

void ShowNotice(const std::string& text, bool timed)
{
    PageShowNotice(text.c_str(), timed);
}

void HideNotice()
{
    PageHideNotice();
}

void ShowMessage(const std::string& text)
{
    PageShowMessage(text.c_str());
}

void ShowMessageAndWait(const std::string& text)
{
    PageShowMessageAndWait(text.c_str());
}

void Download(const std::string& name, const std::uint8_t* bytes, std::size_t size, const std::string& type)
{
    PageDownload(name.c_str(), bytes, size, type.c_str());
}

void DownloadFile(const std::string& path, const std::string& type)
{
    // The whole file is held in memory, since the page takes a download as one block. If the file
    // cannot be opened, bytes stays empty and a download of size 0 is still offered.
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buffer[65536];
        // Only the bytes really read are appended; a file of 150000 bytes comes as 65536, 65536
        // and 18928, and the next read of 0 ends the loop.
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + count);
        std::fclose(file);
    }
    // The contents are already in bytes, so the file can go before the download is offered.
    std::remove(path.c_str());
    const std::size_t slash = path.find_last_of('/');
    // The download is named by the last part of the path: "out/a.gif" becomes "a.gif", and a path
    // without a slash is used whole.
    Download(slash == std::string::npos ? path : path.substr(slash + 1), bytes.data(), bytes.size(), type);
}

void Progress(double done)
{
    PageProgress(done);
}

void End()
{
    PageEnd();
}

bool Active()
{
    return PageActive() != 0;
}

} // namespace Page
