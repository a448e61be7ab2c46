// Value input through the front end's question (the input dialog on the desktop): ReadString
// returns the text confirmed with OK; ReadChar and ReadReal build on it. Program strings are
// Windows-1252.
#include "graphics/ValueInput.h"

#include "graphics/TextOutput.h"
#include "platform/FrontEnd.h"

namespace ModulGraf {
namespace {

// The mark written after a rejected number. The bell character has no glyph, so the
// bullet stands in for it, the sign that the classic PC character set shows for code 7;
// in the canvas's fixed-pitch font it takes one character cell.
const std::string BellMark(1, '\x95');

} // namespace

void ReadString(const std::string& prompt, std::string& value)
{
    value = FrontEnd::Current.Ask(prompt, value);
    // Without a window manager nobody hands the activation back to the main window.
    FrontEnd::Current.ActivateWindow();
}

void ReadChar(const std::string& prompt, char& ch)
{
    std::string answer(1, ch);
    ReadString(prompt, answer);
    if (!answer.empty())
        ch = answer.back();
}

void ReadReal(const std::string& prompt, std::string& text, double& x, bool (*accept)(double),
              TRealReader read)
{
    for (;;) {
        ReadString(prompt, text);
        int errorPos = 0;
        bool readable = false;
        if (read) {
            readable = read(text, x);
        } else {
            CommaStrToReal(text, x, errorPos);
            readable = errorPos == 0;
        }
        if (readable && (!accept || accept(x)))
            return;
        Kern2Graf::WriteText(BellMark);
    }
}

} // namespace ModulGraf
