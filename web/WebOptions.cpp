// The address's options, read once at the page's start, and kept until the run is set up.
#include "web/WebOptions.h"

#include "graphics/FensterGraf.h"
#include "platform/Language.h"
#include "platform/RunTime.h"
#include "program/Options.h"
#include "program/Orbiskop.h"
#include "web/WebFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace WebOptions {
namespace {

Options::TOptions Given;
std::vector<std::string> Parameters;  // the run time's: the program's name and the eccentricity
std::vector<char*> ParameterPointers;

// The language a tag such as "de-AT" or "en_GB" names, if it is one the program speaks.
bool TagLanguage(std::string_view tag, Language::TLanguage& language)
{
    std::string primary(tag.substr(0, tag.find_first_of("-_")));
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Language::FromCode(primary, language);
}

} // namespace

void ChooseLanguage(const std::string& query, const std::string& browserLanguages)
{
    Language::TLanguage language = Language::TLanguage::German;
    std::string_view rest = browserLanguages;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (TagLanguage(rest.substr(0, comma), language))
            break;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // ?lang= as --lang: only a valid value counts here; Read refuses any other.
    std::string ignored;
    const std::vector<std::string> arguments = Options::QueryArguments(query, ignored);
    Language::FromCode(Options::LanguageRequest(arguments), language);
    Language::Use(language);
}

bool Read(const std::string& query, int width, int height, std::string& refusal)
{
    if (!Options::ParseQuery(query, Given, refusal))
        return false;
    if (Given.Zoom > FensterGraf::LargestZoom(width, height)) {
        refusal = FensterGraf::ZoomTooLarge(Given.Zoom, width, height);
        return false;
    }
    return true;
}

void Apply()
{
    Parameters = {"orbiskop"};
    Parameters.insert(Parameters.end(), Given.Positional.begin(), Given.Positional.end());
    ParameterPointers.clear();
    for (std::string& parameter : Parameters)
        ParameterPointers.push_back(parameter.data());
    RunTime::SetParameters(static_cast<int>(ParameterPointers.size()), ParameterPointers.data());
    FensterGraf::ZoomRequest = Given.Zoom;
    Orbiskop::ShowAreas = Given.Areas;
    Orbiskop::ShowVelocity = Given.Velocity;
    WebFrontEnd::NoticesShown = Given.Notices;
}

void PresetAnswers()
{
    if (Given.Compare)
        Orbiskop::CompareAnswer = 'j';
}

int Zoom(int width, int height)
{
    return FensterGraf::ZoomFactor(Given.Zoom, width, height);
}

} // namespace WebOptions
