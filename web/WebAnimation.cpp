// The settings cross between the two instances as one line: width;height;compare;areas;
// velocity;language;eccentricity text (UTF-8, last, since it may hold anything).
#include "web/WebAnimation.h"

#include "base/InOutError.h"
#include "graphics/FensterGraf.h"
#include "platform/Language.h"
#include "platform/Win1252.h"
#include "program/Headless.h"
#include "program/Options.h"
#include "program/Orbiskop.h"
#include "program/Progress.h"
#include "web/Page.h"
#include "web/WebFrontEnd.h"

#include <chrono>
#include <new>
#include <vector>

namespace WebAnimation {
namespace {

constexpr char FileName[] = "orbiskop-animation.gif";
// The longest stretch the export works before it lets the page take its events.
constexpr std::chrono::milliseconds Slice{8};

// When the current stretch of work began; Make sets it before the export and Stepped after each
// pause.
std::chrono::steady_clock::time_point SliceStart;

// Called through Progress::Stepped while the export works. Most of its cost is avoided by
// returning early: the page is called only once a slice has passed.
void Stepped(std::int64_t done, std::int64_t total)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - SliceStart < Slice)
        return;
    // A total of 0 counts as done, which avoids a division by zero.
    Page::Progress(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0);
    // The clock is read again because Progress gives the page time; with the earlier now, that
    // time would count as work and shorten the next slice.
    SliceStart = std::chrono::steady_clock::now();
}

// Splits at the first count - 1 semicolons and leaves the rest whole: "a;b;c;d" with count 3 gives
// "a", "b" and "c;d". With too few semicolons fewer fields come back, which Make checks.
std::vector<std::string> Fields(const std::string& settings, std::size_t count)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (fields.size() + 1 < count) {
        const std::size_t semicolon = settings.find(';', from);
        if (semicolon == std::string::npos)
            break;
        fields.push_back(settings.substr(from, semicolon - from));
        from = semicolon + 1;
    }
    fields.push_back(settings.substr(from));
    return fields;
}

} // namespace

std::string Settings()
{
    // RightX and BottomY are the last column and row, counted from 0, so a picture 640 wide has
    // RightX 639. The order of the fields must match the indexes that Make reads.
    return std::to_string(Orbiskop::RightX + 1) + ';' + std::to_string(Orbiskop::BottomY + 1) + ';' +
           (Orbiskop::CompareCircle ? '1' : '0') + ';' + (Orbiskop::ShowAreas ? '1' : '0') + ';' +
           (Orbiskop::ShowVelocity ? '1' : '0') + ';' +
           (Language::Current() == Language::TLanguage::English ? "en" : "de") + ';' +
           Win1252::ToUtf8(Orbiskop::EccentricityText);
}

int Make(const std::string& settings)
{
    const std::vector<std::string> fields = Fields(settings, 7);
    if (fields.size() != 7)
        return 1;
    Language::TLanguage language = Language::TLanguage::German;
    Language::FromCode(fields[5], language);
    Language::Use(language);
    WebFrontEnd::Install();

    Options::TOptions options;
    options.Mode = Options::TMode::Animation;
    options.OutputFile = FileName;
    options.Width = std::stoi(fields[0]);
    options.Height = std::stoi(fields[1]);
    options.Compare = fields[2] == "1";
    options.Areas = fields[3] == "1";
    options.Velocity = fields[4] == "1";
    options.HasEccentricity = true;
    options.EccentricityText = Win1252::FromUtf8(fields[6]);

    Progress::Stepped = Stepped;
    // Without a fresh start the first call of Stepped would measure from the clock's epoch and
    // pause at once.
    SliceStart = std::chrono::steady_clock::now();
    Progress::Begin(options.Steps, false, 0);
    try {
        Headless::WriteAnimation(options);
    } catch (const RunTime::EInOutError& error) {
        // This does not wait for the box to be closed; Make returns 1 while it may still be open.
        Page::ShowMessage(error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        Page::ShowMessage(Headless::MemoryMessage(options));
        return 1;
    }
    // Stepped skips calls within a slice, so the last step may have gone unreported; this brings
    // the display to the end.
    Page::Progress(1.0);
    Page::DownloadFile(FileName, "image/gif");
    return 0;
}

} // namespace WebAnimation
