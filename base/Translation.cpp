// The texts of the run: the installed catalogue, German where it has no entry.
#include "base/Translation.h"

#include <vector>

namespace Translation {

namespace {

TLookup Lookup = nullptr;

} // namespace

void SetLookup(TLookup lookup)
{
    Lookup = lookup;
}

std::string Tr(const char* context, const char* source)
{
    if (Lookup != nullptr) {
        std::string text = Lookup(context, source);
        if (!text.empty())
            return text;
    }
    return source;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> value(values);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A character below '1' wraps to a huge k, which fails k < value.size(). With two values,
        // a and b, "%2 %1 %3" gives "b a %3": a number without a value stays as written. "%%1"
        // gives "%a", since a percent sign has no escape.
        const std::size_t k = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && k < value.size()) {
            filled.append(value[k]);
            ++i;
        } else {
            filled.push_back(text[i]);
        }
    }
    return filled;
}

} // namespace Translation
