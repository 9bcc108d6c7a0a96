#pragma once

#include <array>

// Colour maths for checking that the pieces read for every player: how a colour looks with
// each kind of dichromacy, perceptual colour difference and the luminance contrast ratio.
namespace vosk::assets::art {

// Normal vision, then the three dichromacies at full severity.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                            Vision::Tritanopia};
const char* VisionName(Vision v);

struct Linear {
    double r = 0, g = 0, b = 0; // linear-light sRGB, 0 to 1
};
struct Lab {
    double L = 0, a = 0, b = 0; // CIELAB, D65 white
};

double SrgbToLinear(double c); // one 0..1 channel
double LinearToSrgb(double c);
// The colour as a dichromat sees it (the physiological model of Machado, Oliveira and
// Fernandes, 2009, severity 1), worked in linear light as the model is defined; results are
// clamped to the displayable range.
Linear Simulate(Linear c, Vision v);
Lab ToLab(Linear c);
// CIEDE2000 colour difference; about 1 is a just noticeable difference, above 10 two colours
// are clearly different at a glance.
double DeltaE2000(const Lab& x, const Lab& y);
// Relative luminance of a linear colour, and the contrast ratio (lighter + 0.05) / (darker +
// 0.05) of two luminances, as the accessibility guidelines define them.
double RelativeLuminance(Linear c);
double ContrastRatio(double luminanceA, double luminanceB);

} // namespace vosk::assets::art
