// The strict code stream decoder of StrictLzw.h: a string table of prefix codes and last
// pixels, the widths counted from the table's own fill, every irregularity an error.
#include "StrictLzw.h"

#include <array>

namespace StrictLzw {
namespace {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstCode = 258;
constexpr int TableSize = 4096;

struct TReader {
    const std::vector<std::uint8_t>& Data;
    std::size_t Bit = 0;
    // False when fewer than width bits are left.
    bool Read(int width, int& code)
    {
        if (Bit + static_cast<std::size_t>(width) > Data.size() * 8)
            return false;
        code = 0;
        for (int i = 0; i < width; ++i, ++Bit)
            code |= (Data[Bit / 8] >> (Bit % 8) & 1) << i;
        return true;
    }
};

struct TTable {
    std::array<int, TableSize> Prefix{};
    std::array<std::uint8_t, TableSize> Last{}, First{};
    std::array<int, TableSize> Length{};
    int Next = FirstCode;

    void Reset()
    {
        Next = FirstCode;
        for (int c = 0; c < 256; ++c) {
            Prefix[c] = -1;
            Last[c] = First[c] = static_cast<std::uint8_t>(c);
            Length[c] = 1;
        }
    }
    // Appends the string of code to pixels.
    void Emit(int code, std::vector<std::uint8_t>& pixels) const
    {
        const std::size_t end = pixels.size() + static_cast<std::size_t>(Length[code]);
        pixels.resize(end);
        std::size_t at = end;
        for (int c = code; c >= 0; c = Prefix[c])
            pixels[--at] = Last[c];
    }
};

} // namespace

TDecoded Decode(const std::vector<std::uint8_t>& data, std::size_t pixelCount)
{
    TDecoded result;
    static TTable table;  // 48 kB: not on the stack
    table.Reset();
    TReader reader{data};
    int width = 9;
    int previous = -1;  // the code read before, -1 right after a clear
    bool started = false;
    auto fail = [&](const std::string& what) {
        result.Error = what + " (at bit " + std::to_string(reader.Bit) + ", " +
                       std::to_string(result.Pixels.size()) + " pixels decoded)";
        return result;
    };
    for (;;) {
        int code = 0;
        if (!reader.Read(width, code))
            return fail("the stream ends before the end code, " + std::to_string(width) +
                        " bits wide, could be read");
        if (!started && code != ClearCode)
            return fail("the stream does not begin with a clear code");
        started = true;
        if (code == ClearCode) {
            if (reader.Bit > static_cast<std::size_t>(width))
                ++result.Clears;
            table.Reset();
            width = 9;
            previous = -1;
            continue;
        }
        if (code == EndCode) {
            result.EndCodeWidth = width;
            result.BitsRead = reader.Bit;
            break;
        }
        if (code > table.Next || (code == table.Next && previous < 0))
            return fail("code " + std::to_string(code) + " is not yet in the table (next " +
                        std::to_string(table.Next) + ")");
        if (previous >= 0 && table.Next < TableSize) {
            // The new string: the previous one and the first pixel of this one, which for
            // the code just being defined is the previous string's own first pixel.
            const std::uint8_t first = code == table.Next ? table.First[previous] : table.First[code];
            table.Prefix[table.Next] = previous;
            table.Last[table.Next] = first;
            table.First[table.Next] = table.First[previous];
            table.Length[table.Next] = table.Length[previous] + 1;
            ++table.Next;
            if (table.Next == 1 << width && width < 12)
                ++width;
        }
        if (result.Pixels.size() + static_cast<std::size_t>(table.Length[code]) > pixelCount)
            return fail("the stream holds more than " + std::to_string(pixelCount) + " pixels");
        table.Emit(code, result.Pixels);
        previous = code;
    }
    if (result.Pixels.size() != pixelCount)
        return fail("the end code comes after " + std::to_string(result.Pixels.size()) +
                    " of " + std::to_string(pixelCount) + " pixels");
    const std::size_t usedBytes = (reader.Bit + 7) / 8;
    if (usedBytes != data.size())
        return fail(std::to_string(data.size() - usedBytes) + " bytes follow the end code");
    if (reader.Bit % 8 != 0 && (data.back() >> (reader.Bit % 8)) != 0)
        return fail("the bits after the end code are not zero");
    return result;
}

} // namespace StrictLzw
