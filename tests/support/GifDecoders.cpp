// giflib from memory, Pillow through a subprocess, the layout reader and the scratch
// directory of GifDecoders.h.
#include "GifDecoders.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>

namespace GifCheck {
namespace {

// Travels through giflib's UserData pointer. File is borrowed and must outlive the open gif;
// Position counts the bytes handed out and stays at or below the file's size.
struct TMemoryReader {
    const TBytes* File;
    std::size_t Position;
};

// giflib's input callback. Near the end it delivers what is left and returns that smaller count,
// then 0, which giflib takes as a failed read; a truncated file thus ends as a decoder error and
// not as a read past the vector.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* reader = static_cast<TMemoryReader*>(gif->UserData);
    const std::size_t left = reader->File->size() - reader->Position;
    const std::size_t n = std::min(left, static_cast<std::size_t>(count));
    std::memcpy(buffer, reader->File->data() + reader->Position, n);
    reader->Position += n;
    return static_cast<int>(n);
}

// Debian's own interpreter, to which Pillow belongs; another python3 may come first on PATH.
constexpr const char* PillowScript = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
print(im.format, im.mode, im.width, im.height, getattr(im, 'n_frames', 1))
open(sys.argv[2], 'wb').write(im.tobytes())
open(sys.argv[3], 'wb').write(bytes(im.getpalette() or []))
)";

// Wraps text as one shell word. Inside single quotes the shell interprets nothing, so only the
// quote itself needs work: it closes the string, adds an escaped quote and reopens, turning it's
// into 'it'\''s'. PillowScript holds such quotes itself.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

// Copies everything out of giflib's structures before they are closed, so the result owns its
// data. On an error Frames stays empty and Error is set; Version is filled before decoding and is
// there even for a file giflib rejects.
TAnimation DecodeAnimationWithGiflib(const TBytes& file)
{
    TAnimation result;
    if (file.size() >= 6)
        result.Version.assign(file.begin() + 3, file.begin() + 6);
    TMemoryReader reader{&file, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr) {
        result.Error = std::string("DGifOpen: ") + GifErrorString(error);
        return result;
    }
    // Reads all records up to the trailer into memory; SavedImages and their extension blocks are
    // complete only after this call.
    if (DGifSlurp(gif) != GIF_OK) {
        // The error code lives inside gif, so it is fetched before the close frees it.
        result.Error = std::string("DGifSlurp: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.ScreenWidth = gif->SWidth;
    result.ScreenHeight = gif->SHeight;
    // A file without a global table leaves Palette empty.
    if (gif->SColorMap != nullptr)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            result.Palette.insert(result.Palette.end(), {c.Red, c.Green, c.Blue});
        }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        TFrame frame;
        frame.Left = image.ImageDesc.Left;
        frame.Top = image.ImageDesc.Top;
        frame.Width = image.ImageDesc.Width;
        frame.Height = image.ImageDesc.Height;
        frame.LocalColorMap = image.ImageDesc.ColorMap != nullptr;
        frame.Interlaced = image.ImageDesc.Interlace;
        GraphicsControlBlock control;
        // Fails when the frame has no graphic control block; the three fields then keep their -1.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.Delay = control.DelayTime;
            frame.Transparent = control.TransparentColor;
            frame.Disposal = control.DisposalMode;
        }
        // One byte per pixel, Width * Height of them, copied because DGifCloseFile frees the
        // raster.
        frame.Pixels.assign(image.RasterBits,
                            image.RasterBits + static_cast<std::size_t>(frame.Width) *
                                                   static_cast<std::size_t>(frame.Height));
        // The loop extension: "NETSCAPE2.0", then a sub-block 1 and the count, low byte first.
        for (int k = 0; i == 0 && k + 1 < image.ExtensionBlockCount; ++k) {
            const ExtensionBlock& block = image.ExtensionBlocks[k];
            const ExtensionBlock& data = image.ExtensionBlocks[k + 1];
            // giflib stores the sub-blocks after an extension's first one as separate continuation
            // blocks, hence the look at the pair k and k + 1. Data bytes 1, 44, 1 give 44 + 256 =
            // 300 loops.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 &&
                data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 && data.Bytes[0] == 1)
                result.LoopCount = data.Bytes[1] | data.Bytes[2] << 8;
        }
        result.Frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return result;
}

// Reduces the animation to its first frame, for files meant to hold one image. ImageCount still
// tells of further frames; with none, the image fields keep their defaults.
TDecoded DecodeWithGiflib(const TBytes& file)
{
    TAnimation animation = DecodeAnimationWithGiflib(file);
    TDecoded result;
    result.Error = animation.Error;
    result.ScreenWidth = animation.ScreenWidth;
    result.ScreenHeight = animation.ScreenHeight;
    result.ImageCount = static_cast<int>(animation.Frames.size());
    result.Palette = std::move(animation.Palette);
    if (!animation.Frames.empty()) {
        TFrame& image = animation.Frames.front();
        result.Width = image.Width;
        result.Height = image.Height;
        result.LocalColorMap = image.LocalColorMap;
        result.Interlaced = image.Interlaced;
        result.Pixels = std::move(image.Pixels);
    }
    return result;
}

// The script prints one line of facts to the pipe and writes the raw pixels and palette to two
// files beside the input, so the input's directory must be writable. Standard error joins the
// pipe, which puts a Python traceback into Error.
TPillowDecoded DecodeWithPillow(const std::filesystem::path& file)
{
    TPillowDecoded result;
    const std::string pixels = file.string() + ".pixels";
    const std::string palette = file.string() + ".palette";
    const std::string command = "/usr/bin/python3 -c " + Quoted(PillowScript) + " " +
                                Quoted(file.string()) + " " + Quoted(pixels) + " " +
                                Quoted(palette) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        result.Error = "popen failed";
        return result;
    }
    std::string output;
    char chunk[4096];
    // The pipe is drained before pclose waits, since a child with much output would otherwise
    // block on a full pipe or be cut off.
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    const int status = ::pclose(pipe);
    // This is a wait status, zero only if the shell ended normally with exit code 0.
    if (status != 0) {
        result.Error = "Pillow failed: " + output;
        return result;
    }
    // 31 characters and the closing zero fill each buffer. A typical line is "GIF P 640 480 1".
    char format[32] = {}, mode[32] = {};
    if (std::sscanf(output.c_str(), "%31s %31s %d %d %d", format, mode, &result.Width,
                    &result.Height, &result.Frames) != 5) {
        result.Error = "unexpected Pillow output: " + output;
        return result;
    }
    result.Format = format;
    result.Mode = mode;
    result.Pixels = ReadFile(pixels);
    result.Palette = ReadFile(palette);
    std::filesystem::remove(pixels);
    std::filesystem::remove(palette);
    return result;
}

// Walks the count bytes from a fixed offset without decoding any code. On a fault it returns at
// once, with the blocks gathered up to there still in the layout.
TLayout ReadLayout(const TBytes& file)
{
    TLayout layout;
    // 6 bytes of signature and 7 of screen descriptor make 13, 256 * 3 of color table 781, 10 of
    // image descriptor 791, and the code size byte 792.
    constexpr std::size_t DataStart = 792;  // after header, table, descriptor and code size
    // The two extra bytes are the least that can follow: a terminator and the trailer.
    if (file.size() < DataStart + 2) {
        layout.Error = "file of " + std::to_string(file.size()) + " bytes is too short";
        return layout;
    }
    std::size_t at = DataStart;
    for (;;) {
        if (at >= file.size()) {
            layout.Error = "sub-blocks run past the end of the file";
            return layout;
        }
        const int count = file[at++];
        if (count == 0)
            break;
        // Only the last sub-block may be short. Counts 255, 255, 40, 0 pass; 255, 40, 12 fail on
        // reading the 12.
        if (!layout.BlockSizes.empty() && layout.BlockSizes.back() != 255) {
            layout.Error = "a sub-block of " + std::to_string(layout.BlockSizes.back()) +
                           " bytes is followed by another";
            return layout;
        }
        if (at + count > file.size()) {
            layout.Error = "a sub-block runs past the end of the file";
            return layout;
        }
        layout.BlockSizes.push_back(count);
        layout.Data.insert(layout.Data.end(), file.begin() + at, file.begin() + at + count);
        at += count;
    }
    // at stands just behind the terminator. The size test comes first, so file[at] is read only
    // when it is the last byte.
    if (at + 1 != file.size() || file[at] != ';')
        layout.Error = "the terminator is not followed by the trailer and the end of the file";
    return layout;
}

// Returns the clear and end codes too, each with the width it was read at. next follows the
// decoder's table size without building the table.
std::vector<TCode> ReadCodes(const TBytes& data)
{
    std::vector<TCode> codes;
    const std::size_t totalBits = data.size() * 8;
    std::size_t bit = 0;
    int width = 9;
    int next = 258;
    bool first = true;
    while (bit < totalBits) {
        int code = 0;
        // Codes are packed low bit first: a 9-bit 256 is byte 0 followed by bit 0 of the next
        // byte. Bits beyond the end count as 0, so a stream without an end code may finish with a
        // partial code.
        for (int i = 0; i < width; ++i, ++bit)
            if (bit < totalBits && (data[bit / 8] >> (bit % 8) & 1))
                code |= 1 << i;
        codes.push_back({code, width});
        if (code == 257)
            break;
        if (code == 256) {
            width = 9;
            next = 258;
            first = true;
            continue;
        }
        // The first code after a clear has no predecessor to extend, so it enters no string. After
        // n codes next is 257 + n: the 255th brings it to 512, and the 256th is read with 10 bits.
        if (!first && next < 4096)
            ++next;
        first = false;
        if (next == 1 << width && width < 12)
            ++width;
    }
    return codes;
}

// A file that cannot be opened gives an empty vector, not an exception.
TBytes ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const TBytes& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state as well, so this one check covers both
    // opening and writing.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the six X in place, so it needs this writable string, which afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "orbiskop-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // Takes the errors of the calls below, which would otherwise throw out of a destructor.
    std::error_code ignored;
    // A test may have taken the write permission away; give it back to remove the contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The iterator opens a subdirectory only when it advances, after the loop body has restored
    // that directory's permissions.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// Lists one level only. The file system gives no fixed order, so sorting makes the result
// comparable.
std::vector<std::string> ScratchDir::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace GifCheck
