// What a window system gives the program, as one set of procedure slots that a front end
// fills: the desktop's on Qt (desktop/DesktopFrontEnd.cpp), the web page's (web/). Everything
// else (the orbit, the scene, the run control, the graphics library, the GIF writer) is plain
// C++ and calls a window system only through these.
//
// The front end owns the event loop. It makes the canvas (SharedCanvas::PrepareCanvas, then
// sets its Changed to learn what the drawing touched), calls FensterGraf::Tick every
// millisecond while the program runs (never while a tick is still running), and puts the
// keys into the key queue (FensterGraf::OnKeyDown, FensterGraf::OnKeyPressed).
//
// Without a front end (the tests of the plain units, pictures made without a screen) the
// defaults stand in: nothing is shown, the window counts as active, a question is answered
// with its preset, a notice or an error message goes nowhere, text measures 0 x 0 and draws
// nothing, the info text is read from the file system.
//
// Strings: Windows-1252 where they are program text (prompts, answers, the canvas's text),
// UTF-8 where they may hold any character (notices, error messages, which name files).
#pragma once

#include "platform/Canvas.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace FrontEnd {

// A line of text in a font, in pixels: its advance, its cell's height (ascent and descent),
// and its baseline below the cell's top.
struct TTextSize {
    int Width = 0, Height = 0, Ascent = 0;
};

struct TWindowSize {
    int Width = -1, Height = -1;
};

// Takes the next bytes of a file being read; false once it wants no more.
using TTakeBytes = bool (*)(void* reader, std::string_view bytes);

struct TFrontEnd {
    // --- showing pixels ---
    // Shows what the drawing touched since the last call (as the canvas's Changed reported
    // it), or schedules that for soon; with now, before returning. Called after every tick,
    // before the wait at the end of a step, and whenever the program wants the screen up to date.
    void (*ShowTouched)(bool now);

    // --- the timer ---
    // The program has nothing to do until a key comes (paused, or single steps with an empty
    // queue): the ticks may stop until the next key is queued. Must do nothing while a key waits.
    void (*SleepUntilKey)();
    // A key was queued: ticks stopped by SleepUntilKey start again, the next one at once.
    void (*WakeForKey)();
    // Takes the window system's events for ms milliseconds (keys go into the key queue, in
    // order; a window uncovered is painted) while no tick runs; returns after about ms.
    void (*TakeEvents)(int ms);

    // --- the window ---
    // The client size of the window that shows the canvas as it is now, in canvas pixels (its
    // own pixels over SharedCanvas::Zoom): what the drawing area reaches to. Width and height
    // -1 without a window (the canvas's own size counts then).
    TWindowSize (*WindowSize)();
    // Whether the program's window is the active one (takes the keys); the run's first start
    // waits for that.
    bool (*WindowActive)();
    // Asks for the program's window to become the active one again (after a question).
    void (*ActivateWindow)();

    // --- questions ---
    // Asks prompt (Windows-1252) with the preset answer, modally: ticks may run meanwhile.
    // Returns the answer confirmed (Windows-1252, as typed); cancelling ends the program at
    // once (RunTime::Halt), as Esc in the question does.
    std::string (*Ask)(const std::string& prompt, const std::string& preset);

    // --- notices ---
    // Shows a short notice (UTF-8) over the picture, never in the canvas, in place of any
    // before it: for about two seconds when timed, else until HideNotice or the next notice.
    void (*ShowNotice)(const std::string& text, bool timed);
    void (*HideNotice)();

    // --- message boxes ---
    // Shows an error's text (UTF-8) in a message box titled in German. Without wait it returns
    // at once and the ticks go on; with wait it returns once the box is closed.
    void (*ShowError)(const std::string& text, bool wait);

    // --- text ---
    // The size of text (Windows-1252) in font (its Name, PixelHeight, Bold, FixedPitch).
    TTextSize (*MeasureText)(const Platform::TFont& font, const std::string& text);
    // Draws the glyphs of text (Windows-1252) in canvas.Font, in canvas.Font.Color, with the
    // top-left of its cell at (x, y), into canvas.Image and nowhere outside cell (canvas
    // pixels, within the image): without antialiasing, every pixel it sets in the font color.
    // The cell's background is drawn already; Changed is told by the caller.
    void (*DrawText)(Platform::TCanvas& canvas, int x, int y, const Platform::TRect& cell,
                     const std::string& text);

    // --- files ---
    // Reads the info text at path (the file system's bytes), handing its bytes to take piece by
    // piece until it wants no more. False, having read nothing, when there is no regular file
    // there that may be read (a pipe, device or folder is never read and never waited for). A
    // failed read throws RunTime::EInOutError with a German message in UTF-8.
    bool (*ReadInfoText)(const std::string& path, TTakeBytes take, void* reader);
    // A file the program has written whole (a snapshot) at path: the desktop leaves it where
    // it is; a web page may offer it for download.
    void (*FileWritten)(const std::string& path);
};

// The front end in use: the defaults until one is installed.
extern TFrontEnd Current;

// The defaults described above, for a front end to start from and fill in.
TFrontEnd Defaults();

// Reads path from the file system as ReadInfoText must (the default of that slot).
bool ReadFileBytes(const std::string& path, TTakeBytes take, void* reader);

} // namespace FrontEnd
