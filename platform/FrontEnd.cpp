// The front end in use, and the defaults that stand in where there is none: no window, no
// display, no one to ask.
#include "platform/FrontEnd.h"

#include "base/ErrorReason.h"
#include "base/InOutError.h"
#include "base/RegularFile.h"
#include "base/Translation.h"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace FrontEnd {

namespace {

void ShowNothing(bool) {}
void DoNothing() {}
void WaitNot(int) {}
bool AlwaysActive() { return true; }
TWindowSize NoWindow() { return {}; }
std::string Preset(const std::string&, const std::string& preset) { return preset; }
void NoNotice(const std::string&, bool) {}
void NoMessage(const std::string&, bool) {}
TTextSize NoText(const Platform::TFont&, const std::string&) { return {}; }
void DrawNoText(Platform::TCanvas&, int, int, const Platform::TRect&, const std::string&) {}
void LeaveWritten(const std::string&) {}

// Constant: in place before any code runs.
constexpr TFrontEnd Standing{
    .ShowTouched = ShowNothing,
    .SleepUntilKey = DoNothing,
    .WakeForKey = DoNothing,
    .TakeEvents = WaitNot,
    .WindowSize = NoWindow,
    .WindowActive = AlwaysActive,
    .ActivateWindow = DoNothing,
    .Ask = Preset,
    .ShowNotice = NoNotice,
    .HideNotice = DoNothing,
    .ShowError = NoMessage,
    .MeasureText = NoText,
    .DrawText = DrawNoText,
    .ReadInfoText = ReadFileBytes,
    .FileWritten = LeaveWritten,
};

} // namespace

TFrontEnd Current = Standing;

TFrontEnd Defaults()
{
    return Standing;
}

bool ReadFileBytes(const std::string& path, TTakeBytes take, void* reader)
{
    // A pipe or device put there meanwhile is never waited for.
    const int handle = RegularFile::OpenForReading(path);
    if (handle < 0)
        return false;
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t count = ::read(handle, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::close(handle);
            throw RunTime::EInOutError(
                ErrorReason::FileMessage(path, QT_TRANSLATE_NOOP("ErrorReason", "gelesen"), error));
        }
        if (count == 0 || !take(reader, std::string_view(buffer.data(), static_cast<std::size_t>(count))))
            break;
    }
    ::close(handle);
    return true;
}

} // namespace FrontEnd
