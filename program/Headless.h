// Pictures and animations of a run, made without a screen: the scene drawn on a canvas of
// the asked size, stepped exactly as the program steps it with the given answers and no key
// pressed, and written as the program's GIF87a snapshot or as a looping GIF89a. Needs no
// display; the text is rasterised by the front end in use (FrontEnd::Current), whose fonts
// the caller starts (the desktop's Qt on its offscreen platform).
#pragma once

#include "program/Options.h"

#include <cstdint>
#include <string>

namespace Headless {

// Makes the picture or the animation that options ask for and writes it to
// options.OutputFile; messages go to the standard error in German. Returns the exit status:
// Options::ExitOk; ExitBadCommandLine when the output name is refused before anything is
// made (OutputProblem); ExitFailure when the picture does not fit into memory or writing
// fails once it has begun. startText, when given, is called once the output name is checked
// and before the memory is: it starts what the front end's text needs, whose memory counts too.
int Run(const Options::TOptions& options, void (*startText)() = nullptr);

// Memory: what a run of options needs [bytes], beside the program itself: the canvas, and
// for an animation what its frames show, four bytes a pixel each, and MemoryBesidesPictures
// for the work around them (Qt's fonts, the GIF writer's tables and buffers). The frames go to
// the file as they are made, so the number of steps does not count.
constexpr std::uint64_t MemoryBesidesPictures = 64ull << 20;
std::uint64_t MemoryNeeded(const Options::TOptions& options);
// Whether the run fits into bytesLeft, what the process may still take (MemoryLimit::Least):
// the one place where a run is refused for want of memory.
bool FitsIntoMemory(const Options::TOptions& options, std::uint64_t bytesLeft);
// The refusal, in the language of the run (UTF-8).
std::string MemoryMessage(const Options::TOptions& options);

// The pieces of Run; their text needs the front end's fonts started. File names are bytes as the
// system gave them, messages UTF-8.
// Why name cannot become the output file, in German, or "" when it can: no name, or one of
// OutputFile::Problem's checks, each with the reason the system gives.
std::string OutputProblem(const std::string& name);
// The canvas of options' size, the program's start and its scene with options' answers;
// throws std::bad_alloc when the canvas does not fit into memory.
void SetUpScene(const Options::TOptions& options);
// steps orbit steps, without waiting, each one told to the progress line (Progress).
void Step(int steps);
// The picture and the animation; both throw RunTime::EInOutError when writing fails.
void WritePicture(const Options::TOptions& options);
void WriteAnimation(const Options::TOptions& options);

} // namespace Headless
