// The writer's algorithm as written down, without any of the fast writer's shortcuts:
// CodeTable, PrefixTable and SuffixTable as three arrays, FindSlot probing them, WriteCode
// moving one bit at a time through BitMask, PutByte filling a 255-byte BlockBuffer.
#include "GifReference.h"

#include <string>

namespace GifReference {
namespace {

// A prime, so every step from 1 to 5100 visits all slots before it repeats.
constexpr int HashSize = 5101;
constexpr int ClearCode = 256;
constexpr int EndCode = 257;

// PrefixCode is the code of the string matched so far and not yet written; it lives on from row to
// row, as do the bits in BitBuffer and the bytes in BlockBuffer.
struct TWriter {
    std::vector<std::uint8_t> File;
    std::array<int, 5102> CodeTable{}, PrefixTable{}, SuffixTable{};
    int CodeSize = 0, NextCode = 0, CodeLimit = 0, PrefixCode = 0;
    bool FirstPixelDone = false;
    int BitBuffer = 0, BitMask = 1;
    std::array<std::uint8_t, 255> BlockBuffer{};
    int BlockLength = 0;
    long PixelsDone = 0;
    TEvents* Events = nullptr;

    void Byte(int b) { File.push_back(static_cast<std::uint8_t>(b)); }
    void Word(int w) { Byte(w & 0xFF); Byte((w >> 8) & 0xFF); }

    // Clearing CodeTable is enough: the other two tables are read only at slots where it is not
    // -1.
    void ResetCodeTable()
    {
        CodeSize = 9;
        NextCode = 258;
        CodeLimit = 512;
        CodeTable.fill(-1);
    }

    // Returns the slot of the pair, or the free slot where it belongs. Prefix 5 and suffix 3 start
    // at 48 ^ 5 = 53 with step 5048, then go to 53 - 5048 + 5101 = 106. At most 3838 codes (258 to
    // 4095) are entered between clears, so a free slot ends the search.
    int FindSlot(int prefix, int suffix)
    {
        int i = (suffix << 4) ^ prefix;
        // For i = 0 the formula would give HashSize and probe the same slot forever.
        const int step = i == 0 ? 1 : HashSize - i;
        for (;;) {
            if (CodeTable[i] == -1)
                return i;
            if (PrefixTable[i] == prefix && SuffixTable[i] == suffix)
                return i;
            i -= step;
            if (i < 0)
                i += HashSize;
        }
    }

    void PutByte(int b)
    {
        BlockBuffer[BlockLength] = static_cast<std::uint8_t>(b);
        BlockLength += 1;
        if (BlockLength == 255) {
            Byte(255);
            File.insert(File.end(), BlockBuffer.begin(), BlockBuffer.end());
            BlockLength = 0;
        }
    }

    // Low bit first. The opening 256 at 9 bits sends out one zero byte and leaves its top bit in
    // BitBuffer, with BitMask at 2.
    void WriteCode(int code)
    {
        for (int bit = 0; bit < CodeSize; ++bit) {
            if (code & (1 << bit))
                BitBuffer = BitBuffer | BitMask;
            BitMask = 2 * BitMask;
            if (BitMask > 128) {
                PutByte(BitBuffer);
                BitBuffer = 0;
                BitMask = 1;
            }
        }
    }

    void FlushCodes()
    {
        // BitMask 1 means no bits are waiting; otherwise the unused high bits go out as zeros.
        if (BitMask != 1) {
            PutByte(BitBuffer);
            BitBuffer = 0;
            BitMask = 1;
        }
        // After an exact multiple of 255 bytes nothing is left, and a count of 0 here would end
        // the chain early.
        if (BlockLength > 0) {
            Byte(BlockLength);
            File.insert(File.end(), BlockBuffer.begin(), BlockBuffer.begin() + BlockLength);
            BlockLength = 0;
        }
    }

    // The first row must hold at least one pixel, as row[0] starts the first string.
    void CompressRow(const std::vector<int>& row)
    {
        std::size_t start = 0;
        if (!FirstPixelDone) {
            PrefixCode = row[0];
            FirstPixelDone = true;
            start = 1;
            ++PixelsDone;
        }
        for (std::size_t c = start; c < row.size(); ++c) {
            const int s = row[c];
            ++PixelsDone;
            const int slot = FindSlot(PrefixCode, s);
            if (CodeTable[slot] != -1) {
                PrefixCode = CodeTable[slot];
                continue;
            }
            CodeTable[slot] = NextCode;
            PrefixTable[slot] = PrefixCode;
            SuffixTable[slot] = s;
            // Goes out at the old width; the width or the table changes only afterwards.
            WriteCode(PrefixCode);
            // A plain index below 256, so it stays valid even if the table is cleared next.
            PrefixCode = s;
            NextCode = NextCode + 1;
            if (Events && NextCode == CodeLimit && CodeSize < 12)
                Events->WidthFull.push_back(PixelsDone);
            // The writer is one entry ahead of the decoder, hence above the limit and not at it:
            // NextCode 513 means that 255 codes followed the clear, and the next takes 10 bits.
            if (NextCode > CodeLimit) {
                if (CodeSize == 12) {
                    // Written before the reset, because the decoder still reads 12 bits here.
                    WriteCode(ClearCode);
                    ResetCodeTable();
                    if (Events)
                        Events->Clears.push_back(PixelsDone);
                } else {
                    CodeSize = CodeSize + 1;
                    CodeLimit = 2 * CodeLimit;
                    // The limit becomes 4095, so the clear comes once code 4095 is entered.
                    if (CodeSize == 12)
                        CodeLimit = CodeLimit - 1;
                    if (Events)
                        Events->WidthChanges.push_back(PixelsDone);
                }
            }
        }
    }
};

} // namespace

std::vector<std::uint8_t> Write(int width, int height,
                                const std::function<std::uint8_t(int, int)>& pixel,
                                const std::array<GIF::TGifColor, 256>& palette, TEvents* events)
{
    TWriter w;
    w.Events = events;
    // WriteGifHeader
    w.FirstPixelDone = false;
    w.BitBuffer = 0;
    w.BitMask = 1;
    w.ResetCodeTable();
    for (char c : std::string("GIF87a"))
        w.Byte(c);
    w.Word(width);
    w.Word(height);
    const int d = 8;
    // 7 | 0x70 | 0x80 = 0xF7: a global table of 256 entries.
    w.Byte((d - 1) | ((d - 1) << 4) | 0x80);
    w.Byte(0);
    w.Byte(0);
    for (const GIF::TGifColor& color : palette) {
        w.Byte(color.Red);
        w.Byte(color.Green);
        w.Byte(color.Blue);
    }
    // WriteImageDescriptor
    w.Byte(0x2C);
    w.Word(0);
    w.Word(0);
    w.Word(width);
    w.Word(height);
    w.Byte(0);
    // CompressImage
    w.Byte(8);
    w.WriteCode(ClearCode);
    std::vector<int> row(static_cast<std::size_t>(width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            row[static_cast<std::size_t>(c)] = pixel(c, r);
        w.CompressRow(row);
    }
    // CompressRow writes a string only when a later pixel breaks it, so the last one is still held
    // here.
    w.WriteCode(w.PrefixCode);
    // The decoder enters a string on reading that code; where its next free code thereby
    // reaches the width's limit, it reads the end code one bit wider.
    if (w.NextCode == w.CodeLimit && w.CodeSize < 12)
        w.CodeSize = w.CodeSize + 1;
    // With NextCode at 512 the end code takes 10 bits.
    w.WriteCode(EndCode);
    // Must precede the zero count byte, which would otherwise cut off the buffered codes.
    w.FlushCodes();
    w.Byte(0x00);
    w.Byte(0x3B);
    return w.File;
}

} // namespace GifReference
