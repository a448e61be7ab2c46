// LZW compression of the image rows into GIF codes. The string table is a hash table of 5101
// slots with open addressing; a new string receives the next code, the code width grows from
// 9 to 12 bits, and right after code 4095 is given away a clear code empties the table.
// Codes are packed from the least significant bit up into sub-blocks of 255 bytes.
//
// Speed: one slot's code, prefix and suffix lie side by side in six bytes (one memory
// access, and the whole table fits the first-level cache), and a run of one color skips
// the hash table: RepeatCode remembers, for every string, the code of that string followed
// once more by its own last pixel. Both change only how a string is found, never which
// strings the table holds, so the codes are the same as with three plain tables.
#include "gif/GifLzw.h"

#include "gif/GIF.h"
#include "gif/GifSink.h"

#include <array>
#include <cstdint>

namespace GIF {

int RectLeft = 0, RectTop = 0;
int ImageWidth = 0, ImageHeight = 0;
int PrefixCode = 0;

namespace {

constexpr int HashSize = 5101;  // prime, so that every probe sequence visits all slots
constexpr int FirstCode = 258;
constexpr int MaxCode = 4095;   // the last code of 12 bits
constexpr int MaxBlock = 255;   // data bytes in a full sub-block
constexpr int NoCode = -1;

// A slot of the string table: empty while Code is NoCode; otherwise the string of code
// Prefix followed by the pixel Suffix, known under Code.
struct TSlot {
    std::int16_t Code;
    std::uint16_t Prefix;
    std::uint16_t Suffix;
};

// Slots 0 .. 5101; slot 5101 is cleared with the others but never probed.
std::array<TSlot, HashSize + 1> StringTable;
// For each code: the code of its string followed by its own last pixel, or NoCode.
std::array<std::int16_t, MaxCode + 1> RepeatCode;

int CodeSize = 9;     // width of the codes being written [bits], 9 .. 12
int NextCode = FirstCode;
int CodeLimit = 512;  // when NextCode exceeds it, the width grows (or the table is cleared)

bool FirstPixelDone = false;
int LastPixel = 0;    // the last pixel taken into PrefixCode

std::uint32_t BitBuffer = 0;  // code bits not yet packed into a byte, lowest first
int BitCount = 0;             // number of those bits, 0 .. 7 between codes

std::array<std::uint8_t, 1 + MaxBlock> Block;  // the count byte, then the sub-block's data
int BlockLength = 0;                           // data bytes in Block, 0 .. 254 between bytes

std::array<std::uint8_t, MaxSide> RowBuffer;   // the row being compressed

void ResetCodeTable()
{
    CodeSize = 9;
    NextCode = FirstCode;
    CodeLimit = 512;
    for (TSlot& slot : StringTable)
        slot.Code = NoCode;
    for (int pixel = 0; pixel < 256; ++pixel)
        RepeatCode[pixel] = NoCode;
}

// The slot that holds the string (prefix, suffix), or the empty slot where it belongs.
inline int FindSlot(int prefix, int suffix)
{
    int i = (suffix << 4) ^ prefix;
    const int step = i == 0 ? 1 : HashSize - i;
    for (;;) {
        const TSlot& slot = StringTable[i];
        if (slot.Code == NoCode || (slot.Prefix == prefix && slot.Suffix == suffix))
            return i;
        i -= step;
        if (i < 0)
            i += HashSize;
    }
}

inline void PutByte(std::uint8_t byte)
{
    Block[1 + BlockLength] = byte;
    if (++BlockLength == MaxBlock) {
        Block[0] = MaxBlock;
        PutBytes(Block.data(), Block.size());
        BlockLength = 0;
    }
}

// Stores the string (prefix, pixel) under NextCode in its empty slot and writes prefix,
// which the decoder needs to rebuild the same string one code later.
inline void AddString(int slot, int prefix, int pixel, int lastPixel)
{
    StringTable[slot] = TSlot{static_cast<std::int16_t>(NextCode),
                              static_cast<std::uint16_t>(prefix),
                              static_cast<std::uint16_t>(pixel)};
    RepeatCode[NextCode] = NoCode;
    if (pixel == lastPixel)
        RepeatCode[prefix] = static_cast<std::int16_t>(NextCode);
    WriteCode(prefix);
    ++NextCode;
    if (NextCode > CodeLimit) {
        if (CodeSize == 12) {
            WriteCode(ClearCode);
            ResetCodeTable();
        } else {
            ++CodeSize;
            CodeLimit *= 2;
            if (CodeSize == 12)
                CodeLimit -= 1;
        }
    }
}

// The pixels of one row, continuing the string matched at the end of the previous row.
void CompressRow(const std::uint8_t* row, int n)
{
    int i = 0;
    if (!FirstPixelDone) {
        PrefixCode = LastPixel = row[0];
        FirstPixelDone = true;
        i = 1;
    }
    int prefix = PrefixCode;
    int last = LastPixel;
    for (; i < n; ++i) {
        const int pixel = row[i];
        if (pixel == last && RepeatCode[prefix] != NoCode) {
            prefix = RepeatCode[prefix];
            continue;
        }
        const int slot = FindSlot(prefix, pixel);
        if (StringTable[slot].Code != NoCode) {
            prefix = StringTable[slot].Code;
        } else {
            AddString(slot, prefix, pixel, last);
            prefix = pixel;
        }
        last = pixel;
    }
    PrefixCode = prefix;
    LastPixel = last;
}

void FetchRow(int y)
{
    if (GifRowSource != nullptr) {
        GifRowSource(RectLeft, y, ImageWidth, RowBuffer.data());
        return;
    }
    for (int c = 0; c < ImageWidth; ++c)
        RowBuffer[c] = GifPixelSource(RectLeft + c, y);
}

} // namespace

void StartCodeStream()
{
    FirstPixelDone = false;
    BitBuffer = 0;
    BitCount = 0;
    BlockLength = 0;
    ResetCodeTable();
}

void CompressImage()
{
    const std::uint8_t minimumCodeSize = 8;
    PutBytes(&minimumCodeSize, 1);
    WriteCode(ClearCode);
    for (int r = 0; r < ImageHeight; ++r) {
        FetchRow(RectTop + r);
        CompressRow(RowBuffer.data(), ImageWidth);
    }
}

void WriteCode(int code)
{
    BitBuffer |= (static_cast<std::uint32_t>(code) & ((1u << CodeSize) - 1)) << BitCount;
    BitCount += CodeSize;
    while (BitCount >= 8) {
        PutByte(static_cast<std::uint8_t>(BitBuffer));
        BitBuffer >>= 8;
        BitCount -= 8;
    }
}

void FlushCodes()
{
    if (BitCount > 0) {
        PutByte(static_cast<std::uint8_t>(BitBuffer));
        BitBuffer = 0;
        BitCount = 0;
    }
    if (BlockLength > 0) {
        Block[0] = static_cast<std::uint8_t>(BlockLength);
        PutBytes(Block.data(), 1 + static_cast<std::size_t>(BlockLength));
        BlockLength = 0;
    }
}

} // namespace GIF
