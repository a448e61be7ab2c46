// Which installed face stands in for a font name of the library ("Courier", "System",
// "MS Sans Serif"). Text is drawn without antialiasing, where a face with hairline stems loses
// whole strokes at small sizes; so each name has a fixed list of faces that render whole, and
// only after those comes what fontconfig offers, each face tried by drawing a few letters.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace Platform {

// The family to draw the named font with at this character height [pixels]. In this order,
// the first face that is installed and renders whole:
//   "Courier", "Courier New":                 Liberation Mono, DejaVu Sans Mono
//   "System" (the window's screen font):       DejaVu Sans Mono, Liberation Mono
//   "MS Sans Serif", "Arial", "Helvetica":    Liberation Sans, DejaVu Sans
//   any other name: that face itself, then the monospaced or the sans-serif list above
// and then what fontconfig offers: its match for the name, its generic monospace or sans-serif
// face, then every other installed face (those of the font's pitch first). If
// none renders whole, fontconfig's match for the name. Decided once per name, size and weight.
QString ResolveFontFamily(const std::string& name, int pixelHeight, bool bold, bool fixedPitch);

// The faces named first for a font name, before fontconfig is asked (the lists above).
QStringList PreferredFamilies(const std::string& name, bool fixedPitch);

// The first of the families that is installed and renders whole; empty if there is none.
QString FirstWholeFamily(const QStringList& families, int pixelHeight, bool bold);

// Whether the face draws the letters E, F, H, L, P, b, d, h and k at this height without
// antialiasing with each stem a connected run of pixels from the letter's top to its bottom.
bool RendersWhole(const QString& family, int pixelHeight, bool bold);

} // namespace Platform
