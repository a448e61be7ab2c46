// The program proper, the unit Orbiskop: the orbit model (state of the planet on its Kepler
// ellipse, one step of 1/400 revolution at a time), the orbit scene that draws it, and the run
// control that asks for input, works off the command keys and writes the snapshots. Each has
// a header of its own; this one is all three.
#pragma once

#include "program/OrbitModel.h"
#include "program/OrbitScene.h"
#include "program/RunControl.h"
