// LZW compression of the image rows into GIF codes. The string table is a hash table of 8192
// slots with linear probing; a new string receives the next code, the code width grows from
// one bit more than the minimum code size (9 for 8-bit pixels) to 12 bits, and right after
// code 4095 is given away a clear code empties the table.
// The end code goes out at the width at which a decoder, counting its own strings, reads it.
// Codes are packed from the least significant bit up and cut into sub-blocks of 255 bytes.
//
// Speed, without changing a byte: which codes come out depends only on which strings the
// table holds, not on how a string is found. So
//  - a slot packs code, prefix and suffix into one 32-bit word: one load per probe, and the
//    whole table (32 kB) stays in the first-level cache;
//  - at most 4090 strings in 8192 slots, placed by a multiplicative hash: a search mostly ends
//    at its first or second slot, and the next slot is the neighbouring word;
//  - runs of one pixel value skip the hash table: the strings c, cc, ccc ... of a value c are
//    listed by length in RunCodes, so a run of any length costs one step per code written,
//    not one per pixel (the strings still go into the hash table as well);
//  - a string followed by a run of its own last pixel follows a chain of "the same string
//    with that pixel once more" links, with leaps of 16, instead of searching each step;
//  - code bits go out two bytes at a time into a buffer of whole sub-blocks, without a
//    branch per byte.
#include "gif/GifLzw.h"

#include "gif/GIF.h"
#include "gif/GifRunScan.h"
#include "gif/GifSink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace GIF {
namespace {

// Where the code bytes go while one image is written, else null; how many went there.
TGifSink* Out = nullptr;
std::size_t BytesPut = 0;

// The code of the longest string matched so far; it runs on across rows.
int PrefixCode = 0;

constexpr int TableBits = 13;
constexpr int TableSize = 1 << TableBits;  // at most 4090 strings: never more than half full
constexpr int MaxCode = 4095;   // the last code of 12 bits
constexpr int MaxBlock = 255;   // data bytes in a full sub-block
// The longest run string: c and one more for each code from the first string code (6 at the
// smallest minimum code size, 2) to MaxCode.
constexpr int MaxRun = MaxCode - 6 + 2;

// The codes of this image's minimum code size (8 for 8-bit pixels: 256, 257, 258).
int ClearCode = 256;
int EndCode = 257;
int FirstCode = 258;  // the first string code
int FirstCodeSize = 9;

// A slot of the string table: the string of code Prefix followed by the pixel Suffix,
// known under Code. Bits 0..7 suffix, 8..19 prefix, 20..31 code. Strings receive codes
// from FirstCode (at least 6) on, so the word 0 marks an empty slot.
using TSlot = std::uint32_t;
constexpr TSlot EmptySlot = 0;
constexpr TSlot KeyMask = 0xFFFFF;

constexpr TSlot SlotKey(int prefix, int suffix)
{
    return static_cast<TSlot>(prefix) << 8 | static_cast<TSlot>(suffix);
}

std::array<TSlot, TableSize> StringTable;

// The repeat chains. For each code, Repeat is the code of its string followed once more by
// the string's own last pixel; NoCode while that string is not in the table; IsRun when
// the string is one pixel value repeated, which RunCodes serves instead. Such repeats form
// chains: a string whose last pixel c differs from the one before (Depth 0), the same
// with c twice (Depth 1), and so on. Jump leaps JumpLength steps along the chain (or is
// NoCode); Back is the code JumpLength steps back, or the chain's first code while Depth is
// smaller. The four lie side by side: a new string sets them in one store.
constexpr std::int16_t NoCode = -1;
constexpr std::int16_t IsRun = -2;
constexpr int JumpLength = 16;
struct TChain {
    std::int16_t Repeat, Jump, Depth, Back;
};
std::array<TChain, MaxCode + 1> Chains;
// Runs: RunLength[code] is k when the code's string is one pixel value k times. RunCodes[c][k]
// is the code of c repeated k times (k >= 2; the single c is code c), known for k up to
// RunsKnown[c]; the string one longer is not in the table.
std::array<std::int16_t, MaxCode + 1> RunLength;
std::array<std::array<std::int16_t, MaxRun + 1>, 256> RunCodes;
std::array<std::int16_t, 256> RunsKnown;

int CodeSize = 9;     // width of the codes being written [bits], 9 .. 12
int NextCode = FirstCode;
int CodeLimit = 512;  // when NextCode exceeds it, the width grows (or the table is cleared)

bool FirstPixelDone = false;
int LastPixel = 0;    // the last pixel taken into PrefixCode

std::uint32_t BitBuffer = 0;  // code bits not yet in a whole byte, lowest first
int BitCount = 0;             // number of those bits, 0 .. 7 between codes

// Whole bytes of the code stream not yet cut into sub-blocks; 4 bytes spare for PutCode.
constexpr int BlocksBuffered = 64;
std::array<std::uint8_t, BlocksBuffered * MaxBlock + 4> CodeBytes;
int CodeByteCount = 0;

std::array<std::uint8_t, MaxSide> RowBuffer;  // the row being compressed

void ResetCodeTable()
{
    CodeSize = FirstCodeSize;
    NextCode = FirstCode;
    CodeLimit = 1 << FirstCodeSize;
    StringTable.fill(EmptySlot);
    RunsKnown.fill(1);
    for (int pixel = 0; pixel < ClearCode; ++pixel) {
        RunLength[pixel] = 1;
        Chains[pixel].Repeat = IsRun;
    }
}

// The slot that holds the string (prefix, suffix), or the empty slot where it belongs: from
// the key's hash on, one slot after the other.
inline int FindSlot(int prefix, int suffix)
{
    const TSlot key = SlotKey(prefix, suffix);
    unsigned i = (key * 0x9E3779B1u) >> (32 - TableBits);
    for (;;) {
        const TSlot slot = StringTable[i];
        if (slot == EmptySlot || (slot & KeyMask) == key)
            return static_cast<int>(i);
        i = (i + 1) & (TableSize - 1);
    }
}

// Cuts the buffered code bytes into sub-blocks (each a count byte and that many bytes) and
// hands them on; all of them, or only the full ones, keeping the rest for later.
void PutSubBlocks(bool all)
{
    int start = 0;
    while (CodeByteCount - start >= MaxBlock || (all && CodeByteCount > start)) {
        const int length = std::min(MaxBlock, CodeByteCount - start);
        const std::uint8_t count = static_cast<std::uint8_t>(length);
        PutBytes(*Out, &count, 1);
        PutBytes(*Out, CodeBytes.data() + start, static_cast<std::size_t>(length));
        BytesPut += static_cast<std::size_t>(length) + 1;
        start += length;
    }
    std::memmove(CodeBytes.data(), CodeBytes.data() + start,
                 static_cast<std::size_t>(CodeByteCount - start));
    CodeByteCount -= start;
}

inline void PutByte(std::uint8_t byte)
{
    CodeBytes[CodeByteCount++] = byte;
    if (CodeByteCount == BlocksBuffered * MaxBlock)
        PutSubBlocks(false);
}

inline void PutCode(int code)
{
    BitBuffer |= static_cast<std::uint32_t>(code & ((1 << CodeSize) - 1)) << BitCount;
    BitCount += CodeSize;
    // At most 7 + 12 bits are waiting: store two bytes (four, little-endian, with room to
    // spare) and keep only the whole ones.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(BitBuffer),
                                   static_cast<std::uint8_t>(BitBuffer >> 8),
                                   static_cast<std::uint8_t>(BitBuffer >> 16), 0};
    std::memcpy(CodeBytes.data() + CodeByteCount, bytes, 4);
    const int whole = BitCount >> 3;
    CodeByteCount += whole;
    BitBuffer >>= 8 * whole;
    BitCount &= 7;
    if (CodeByteCount >= BlocksBuffered * MaxBlock)
        PutSubBlocks(false);
}

// Stores the string (prefix, pixel) under NextCode in its empty slot and writes prefix,
// from which the decoder rebuilds the same string one code later; then the code width
// grows, or right after 4095 a clear code empties the table.
inline void AddString(int slot, int prefix, int pixel)
{
    StringTable[slot] = static_cast<TSlot>(NextCode) << 20 | SlotKey(prefix, pixel);
    PutCode(prefix);
    ++NextCode;
    if (NextCode > CodeLimit) {
        if (CodeSize == 12) {
            PutCode(ClearCode);
            ResetCodeTable();
        } else {
            ++CodeSize;
            CodeLimit *= 2;
            if (CodeSize == 12)
                CodeLimit -= 1;
        }
    }
}

inline int RunCode(int pixel, int length)
{
    return length == 1 ? pixel : RunCodes[pixel][length];
}

// The string matched so far is pixel repeated RunLength[prefix] times, and row[from] is
// pixel again: takes the whole run that starts there. Each step goes straight to the
// longest known run string; where the run goes on beyond it, the next longer one is new.
int TakeRun(const std::uint8_t* row, int from, int n, int& prefix)
{
    const int pixel = row[from];
    const int end = RunEnd(row, from, n, static_cast<std::uint8_t>(pixel));
    int left = end - from;  // pixels of the run not yet taken
    int length = RunLength[prefix];
    for (;;) {
        const int known = RunsKnown[pixel];
        if (length + left <= known) {
            prefix = RunCode(pixel, length + left);
            return end;
        }
        left -= known - length + 1;
        const int longest = RunCode(pixel, known);
        RunLength[NextCode] = static_cast<std::int16_t>(known + 1);
        Chains[NextCode].Repeat = IsRun;
        RunCodes[pixel][known + 1] = static_cast<std::int16_t>(NextCode);
        RunsKnown[pixel] = static_cast<std::int16_t>(known + 1);
        AddString(FindSlot(longest, pixel), longest, pixel);
        prefix = pixel;
        length = 1;
    }
}

// row[from] repeats the last pixel of the string matched so far, which is not a run of one
// value: follows the string's chain of repeats as far as the table and the run of that
// pixel go, JumpLength steps at a time where it can. Returns the first pixel not taken.
int TakeRepeats(const std::uint8_t* row, int from, int n, int& prefix)
{
    const int end = RunEnd(row, from, n, row[from]);
    int left = end - from;
    while (left >= JumpLength && Chains[prefix].Jump != NoCode) {
        prefix = Chains[prefix].Jump;
        left -= JumpLength;
    }
    while (left > 0 && Chains[prefix].Repeat != NoCode) {
        prefix = Chains[prefix].Repeat;
        --left;
    }
    return end - left;
}

// Enters a new string (prefix, pixel) that is not a run of one value into the repeat
// chains: it starts a chain, or it is prefix's string with its last pixel once more.
inline void AddToChains(int prefix, int pixel, int lastPixel)
{
    const auto code = static_cast<std::int16_t>(NextCode);
    if (pixel != lastPixel) {
        Chains[code] = {NoCode, NoCode, 0, code};
        return;
    }
    TChain& before = Chains[prefix];
    before.Repeat = code;
    const auto depth = static_cast<std::int16_t>(before.Depth + 1);
    // Until the chain is JumpLength long, Back stays at its first code; then it moves on.
    const std::int16_t back = depth <= JumpLength ? before.Back : Chains[before.Back].Repeat;
    Chains[code] = {NoCode, NoCode, depth, back};
    if (depth >= JumpLength)
        Chains[back].Jump = code;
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
    while (i < n) {
        const int pixel = row[i];
        if (pixel == last) {
            const int repeat = Chains[prefix].Repeat;
            if (repeat >= 0) {
                i = TakeRepeats(row, i, n, prefix);
                continue;
            }
            if (repeat == IsRun) {
                i = TakeRun(row, i, n, prefix);
                continue;
            }
        }
        const int slot = FindSlot(prefix, pixel);
        if (StringTable[slot] != EmptySlot) {
            prefix = static_cast<int>(StringTable[slot] >> 20);
        } else {
            AddToChains(prefix, pixel, last);
            AddString(slot, prefix, pixel);
            prefix = pixel;
        }
        last = pixel;
        ++i;
    }
    PrefixCode = prefix;
    LastPixel = last;
}

void FetchRow(const TGifImage& image, int y)
{
    if (image.RowSource) {
        image.RowSource(image.Left, y, image.Width, RowBuffer.data());
        return;
    }
    for (int c = 0; c < image.Width; ++c)
        RowBuffer[c] = image.PixelSource(image.Left + c, y);
}

// No pixel taken yet, no bits waiting, an empty sub-block and an empty string table, for
// pixels below 2 to the power minimumCodeSize.
void StartCodeStream(int minimumCodeSize)
{
    ClearCode = 1 << minimumCodeSize;
    EndCode = ClearCode + 1;
    FirstCode = ClearCode + 2;
    FirstCodeSize = minimumCodeSize + 1;
    FirstPixelDone = false;
    BitBuffer = 0;
    BitCount = 0;
    CodeByteCount = 0;
    ResetCodeTable();
}

// The minimum code size byte, the clear code, and every pixel of the image; false when the
// stream grew beyond image.GiveUpBeyond before the last row.
bool CompressImage(const TGifImage& image)
{
    const auto minimumCodeSize = static_cast<std::uint8_t>(image.MinCodeSize);
    PutBytes(*Out, &minimumCodeSize, 1);
    PutCode(ClearCode);
    for (int r = 0; r < image.Height; ++r) {
        if (BytesPut + static_cast<std::size_t>(CodeByteCount) > image.GiveUpBeyond)
            return false;
        if (image.Pixels != nullptr) {
            CompressRow(image.Pixels + static_cast<std::size_t>(r) * image.Width, image.Width);
            continue;
        }
        FetchRow(image, image.Top + r);
        CompressRow(RowBuffer.data(), image.Width);
    }
    return true;
}

// A decoder enters one more string when it reads the last string's code. Where that brings
// its next free code to the current width's limit, it reads the end code one bit wider, so
// the end code goes out at that width (the last string's code itself is as wide as before).
void WriteLastCodes()
{
    PutCode(PrefixCode);
    if (NextCode == CodeLimit && CodeSize < 12)
        ++CodeSize;
    PutCode(EndCode);
}

// The bits still waiting (padded with zeros) and the last, partly filled sub-block.
void FlushCodes()
{
    if (BitCount > 0) {
        PutByte(static_cast<std::uint8_t>(BitBuffer));
        BitBuffer = 0;
        BitCount = 0;
    }
    PutSubBlocks(true);
}

} // namespace

bool WriteImageData(TGifSink& sink, const TGifImage& image)
{
    struct TOutput {
        explicit TOutput(TGifSink& sink) { Out = &sink; }
        ~TOutput() { Out = nullptr; }
    } output(sink);
    BytesPut = 0;
    StartCodeStream(image.MinCodeSize);
    if (!CompressImage(image))
        return false;
    WriteLastCodes();
    FlushCodes();
    return true;
}

} // namespace GIF
