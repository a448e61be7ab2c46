// The page's address as the program's command line: the language first (so that every text
// and refusal speaks it), then the options through the program's own table (Options::
// ParseQuery), then what they set for the run.
#pragma once

#include <string>

namespace WebOptions {

// ?lang=de|en where the address gives a valid one, else the first of the browser's languages
// (comma-separated, preferred first) that is German or English, else German.
void ChooseLanguage(const std::string& query, const std::string& browserLanguages);

// Reads the address's options for a drawing area of width x height device pixels; false,
// with the refusal (UTF-8, in the language of the run), when one is refused.
bool Read(const std::string& query, int width, int height, std::string& refusal);

// Puts what Read found into the program's state (after its defaults): the eccentricity as
// the run's argument, the swept areas, the notices, the zoom asked for.
void Apply();
// The presets of the questions that the address gives (compare: yes), after the program's
// first initialisation has set its own.
void PresetAnswers();

// The zoom for the drawing area: the one asked for, else the desktop's rule for that size.
int Zoom(int width, int height);

} // namespace WebOptions
