/*
 * Simulates how colours look to dichromats and measures how far apart two colours are, by CIELAB
 * difference or by luminance contrast. An encoded channel first goes through SrgbToLinear, because
 * the matrices and weights here all expect linear light. The linear colour may then pass through
 * Simulate, and ends either in ToLab and DeltaE2000 or in RelativeLuminance and ContrastRatio. The
 * functions keep no state, so they can be called in any order the data allows.
 */
#include "assetc/art/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace vosk::assets::art {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

constexpr double kPi = 3.14159265358979323846;

double Deg(double rad) { return rad * 180.0 / kPi; }
double Rad(double deg) { return deg * kPi / 180.0; }

} // namespace

const char* VisionName(Vision v)
{
    switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

double SrgbToLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double c)
{
    // Without the clamp a channel of 1.2 would encode to more than 1.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

Linear Simulate(Linear c, Vision v)
{
    // Each Vision value needs its own case, since m starts null and is dereferenced after the
    // switch.
    const Matrix* m = nullptr;
    switch (v) {
    case Vision::Normal: return c;
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
    }
    const Matrix& k = *m;
    // Each matrix row sums to about 1, so greys stay grey. Saturated colours can leave the range:
    // pure green under protanopia gives a red of 1.052583 and a blue of -0.048116, clamped to 1
    // and 0.
    auto row = [&](int i) {
        return std::clamp(k[i][0] * c.r + k[i][1] * c.g + k[i][2] * c.b, 0.0, 1.0);
    };
    return Linear{row(0), row(1), row(2)};
}

Lab ToLab(Linear c)
{
    double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
    double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
    auto f = [](double t) {
        const double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    // Dividing by the white point makes white (1, 1, 1) come out as L 100 with a and b near 0.
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& p, const Lab& q)
{
    if (p.L == q.L && p.a == q.a && p.b == q.b)
        return 0;
    const double k25 = 6103515625.0; // 25^7
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    double cm = (c1 + c2) / 2;
    double cm7 = cm * cm * cm * cm * cm * cm * cm;
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma, about 0.15 at 25, and nears
    // 0 for vivid ones.
    double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + k25)));
    double a1 = p.a * (1 + g), a2 = q.a * (1 + g);
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        // Takes the short way round the hue circle: from 350 to 10 degrees the raw -340 becomes
        // 20.
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    double lm = (p.L + q.L) / 2, cmp = (c1p + c2p) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue.
    double hm = h1 + h2;
    if (c1p * c2p != 0) {
        // The mean must lie on the shorter arc too: 350 and 10 give (360 - 360) / 2 = 0, not 180.
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
               0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
    double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double cmp7 = cmp * cmp * cmp * cmp * cmp * cmp * cmp;
    double rc = 2 * std::sqrt(cmp7 / (cmp7 + k25));
    double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
    double rt = -std::sin(Rad(2 * dTheta)) * rc;
    double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double RelativeLuminance(Linear c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double ContrastRatio(double a, double b)
{
    // Sorting makes the argument order irrelevant; black against white gives 1.05 / 0.05 = 21.
    double hi = std::max(a, b), lo = std::min(a, b);
    return (hi + 0.05) / (lo + 0.05);
}

} // namespace vosk::assets::art
