// The table of bodies and the reading of an eccentricity text. The planets' and Pluto's values
// are mean elements at the epoch J2000; those of Ceres, Eris and the comet are osculating
// elements of one epoch, which the planets' pulls (and, seen from the Sun, the Sun's own
// motion about the barycentre) move in the third and fourth digit from epoch to epoch.
#include "program/Bodies.h"

#include "graphics/RealNumber.h"
#include "platform/Language.h"

#include <array>

namespace Bodies {
namespace {

constexpr const char* MajorPlanets =
    "JPL Solar System Dynamics, Keplerian elements for approximate positions of the major "
    "planets, table 1 (1800-2050), e at J2000";
constexpr const char* PlutoRow =
    "the same table in its revision that still had Pluto's row, e at J2000";
constexpr const char* CeresElements =
    "JPL small-body database (Horizons), 1 Ceres, solution JPL#48, osculating at 2020-Jan-01";
constexpr const char* ErisElements =
    "JPL small-body database, 136199 Eris, osculating at 2006-Mar-06 (JD 2453800.5)";
constexpr const char* HalleyElements =
    "JPL small-body database (Horizons), 1P/Halley, solution JPL#74, osculating at 1968-Feb-21";

constexpr std::array<TBody, 12> Table{{
    {"Merkur", "Mercury", nullptr, "0.2056", 0.2056, MajorPlanets},   // 0.20563593
    {"Venus", "Venus", nullptr, "0.0068", 0.0068, MajorPlanets},      // 0.00677672
    {"Erde", "Earth", nullptr, "0.0167", 0.0167, MajorPlanets},       // 0.01671123, Earth-Moon barycentre
    {"Mars", "Mars", nullptr, "0.0934", 0.0934, MajorPlanets},        // 0.09339410
    {"Ceres", "Ceres", nullptr, "0.0769", 0.0769, CeresElements},     // 0.07687465
    {"Jupiter", "Jupiter", nullptr, "0.0484", 0.0484, MajorPlanets},  // 0.04838624
    {"Saturn", "Saturn", nullptr, "0.0539", 0.0539, MajorPlanets},    // 0.05386179
    {"Uranus", "Uranus", nullptr, "0.0473", 0.0473, MajorPlanets},    // 0.04725744
    {"Neptun", "Neptune", nullptr, "0.0086", 0.0086, MajorPlanets},   // 0.00859048
    {"Pluto", "Pluto", nullptr, "0.2488", 0.2488, PlutoRow},          // 0.24882730
    {"Eris", "Eris", nullptr, "0.4418", 0.4418, ErisElements},        // 0.44177
    {"Halleyscher Komet", "Halley's Comet", "Halley", "0.9679", 0.9679, HalleyElements},  // 0.96792212
}};

// ASCII letters only: every name is ASCII, and no other byte matches one of them anyway.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view text, const char* name)
{
    if (name == nullptr)
        return false;
    const std::string_view expected(name);
    if (text.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != Lower(expected[i]))
            return false;
    return true;
}

} // namespace

std::span<const TBody> All()
{
    return Table;
}

const TBody* Find(std::string_view text)
{
    for (const TBody& body : Table)
        if (SameName(text, body.German) || SameName(text, body.English) || SameName(text, body.OtherName))
            return &body;
    return nullptr;
}

bool ReadEccentricity(const std::string& text, double& e)
{
    if (const TBody* body = Find(text)) {
        e = body->Eccentricity;
        return true;
    }
    int errorPos = 0;
    RealNumber::CommaStrToReal(text, e, errorPos);
    return errorPos == 0;
}

std::string LabelText(const std::string& text)
{
    const TBody* body = Find(text);
    if (body == nullptr)
        return text;
    const bool english = Language::Current() == Language::TLanguage::English;
    std::string value = body->Digits;
    if (!english)
        value[value.find('.')] = ',';
    return value + " (" + (english ? body->English : body->German) + ")";
}

} // namespace Bodies
