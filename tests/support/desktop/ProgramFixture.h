// Test support: the program set up as its main sequence does, on a 1024 x 768 offscreen
// window, in a fresh temporary working directory, without running the message loop.
#pragma once

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace TestSupport {

// arguments are the command-line arguments after the program path. Leaves the current
// directory at a new empty temporary directory, whose path is returned.
std::string StartProgram(std::vector<std::string> arguments = {}, int width = 1024,
                         int height = 768);

// Runs the first start through the dialogs with the given answers (one tick).
void FirstStart(std::vector<std::string> answers);

// Counts the pixels of rows top..bottom (-1: the last row) of the image, or of the canvas,
// that have exactly the color of the given color index.
int CountPixels(const QImage& image, int colorIndex, int top = 0, int bottom = -1);
int CountPixels(int colorIndex, int top = 0, int bottom = -1);

// The canvas without the moving figures (planet, radius vector, velocity arrow): erased in
// exclusive-or mode, copied, drawn back.
QImage WithoutFigures();

// The cells of the key line at the bottom left, as the scene of the present drawing area
// draws it: where a picture made without a window stays white.
QRect KeyLineArea();

} // namespace TestSupport
