#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "assetc/art/Paint.h"

// Text in the faces of the art direction, loaded from the system's Debian font packages.
namespace vosk::assets::art {

enum class Face {
    Sans,            // DejaVu Sans
    SansBold,        // DejaVu Sans Bold
    SansBoldOblique, // DejaVu Sans Bold Oblique
    Heading,         // Comfortaa Bold (rounded display face)
};

enum class Align { Left, Centre, Right };

// Selects the face at a pixel size. A face that cannot be found falls back to cairo's
// built-in sans face once, with a message on standard error.
void SetFont(cairo_t* cr, Face face, double size);
double TextWidth(cairo_t* cr, const std::string& text);
// Draws one line with its baseline at y.
void DrawText(cairo_t* cr, double x, double y, const std::string& text, Align align, Rgb colour,
              double alpha = 1.0);
// A heading: light fill with a dark outline and a soft shadow, readable on any picture.
void DrawHeading(cairo_t* cr, double x, double y, const std::string& text, Align align, Rgb fill,
                 Rgb edge, double edgeWidth);
// Breaks text into lines no wider than width (words are never split).
std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, double width);
// Draws wrapped text from the baseline y down; returns the baseline after the last line.
double DrawParagraph(cairo_t* cr, double x, double y, double width, double lineHeight,
                     const std::string& text, Rgb colour);

} // namespace vosk::assets::art
