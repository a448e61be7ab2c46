// The orbit scene: the picture of the orbit (sun, planet, trace, radius vectors, the swept
// areas, the velocity arrow, the line of keys and the label), drawn step by step.
#pragma once

#include "program/OrbitModel.h"

#include <cstdint>
#include <string>

namespace Orbiskop {

extern int RightX, BottomY;          // last pixel column and row of the drawing area
extern std::string EccentricityText; // as typed, comma included; Windows-1252
extern bool CompareCircle;
extern std::int32_t StepDelay;       // [milliseconds] of waiting after each step
extern bool StepWaits;               // false off screen: steps follow each other at once
extern bool ShowAreas;               // the areas swept by the radius vector are filled
extern bool ShowKeyLine;             // the line of command keys; false off screen: no keys to press
extern bool ShowVelocity;            // the velocity arrow moves with the planet

// The two fills of the swept areas, sector by sector in turn: pale, so that the exclusive-or
// figures over them stay nearly as dark as over white (their colors change by the fill's
// distance from white, bit by bit).
constexpr std::uint32_t AreaColors[2] = {0xC2F2FF, 0xFFE4CC};  // TColor $BBGGRR

// The velocity arrow at the fastest point of the orbit (the perihelion) is this share of the
// picture's height; everywhere else it is shorter by the ratio of the speeds.
constexpr double LongestArrowShare = 1.0 / 8.0;

void SetupScene();
// The line of keys at the bottom left, in the language of the run (Windows-1252).
const std::string& HelpLine();
void OrbitStep();
// The moving figures at their present places in exclusive-or mode: the planet, the radius
// vector and, when shown, the velocity arrow. A second call erases them.
void ToggleMovingFigures();
// The velocity arrow alone, in exclusive-or mode, where the last step or set-up put it; nothing
// when it is not shown.
void ToggleVelocityArrow();
// The velocity arrow's length at the planet's present place [pixels]: proportional to the
// speed, LongestArrowShare of the picture's height at the perihelion.
double ArrowLength();

} // namespace Orbiskop
