/*
 * Turns an effect recipe into 16-bit samples and writes them as a WAV file. ParseEffect fills an
 * Effect from text, RenderEffect mixes its layers and conditions the sum, and WriteWav stores the
 * result. Synthesis and the layer keys come from Synth; mistakes and file errors leave as
 * std::runtime_error.
 */
#include "Effect.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vosk::soundc {

namespace {

// The number must use up the whole word: "0.5s" stops at the s and is refused.
double Number(const std::vector<std::string>& words, int line)
{
    if (words.size() != 2)
        throw std::runtime_error("line " + std::to_string(line) + ": '" + words[0] + "' needs one value");
    char* end = nullptr;
    double value = std::strtod(words[1].c_str(), &end);
    if (!end || *end)
        throw std::runtime_error("line " + std::to_string(line) + ": '" + words[1] + "' is not a number");
    return value;
}

// Low byte first, whatever the byte order of the host: 0x1234 in two bytes goes out as 34 12.
void PutLittle(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

Effect ParseEffect(const std::string& text)
{
    Effect effect;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    Layer* layer = nullptr;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words = SplitWords(line);
        if (words.empty())
            continue;
        if (words[0] == "layer" && words.size() == 1) {
            effect.Layers.emplace_back();
            // Taken afresh after each emplace_back, which may move the vector's elements. Once it
            // is set, length, peak and fade are no longer recognised and fail as unknown layer
            // keys.
            layer = &effect.Layers.back();
        } else if (!layer && words[0] == "length") {
            effect.Length = Number(words, number);
        } else if (!layer && words[0] == "peak") {
            effect.Peak = Number(words, number);
        } else if (!layer && words[0] == "fade") {
            effect.Fade = Number(words, number);
        } else if (layer) {
            std::string error;
            // 440 Hz is the base for relative pitches, so "2x" means 880 Hz.
            if (!ParseLayerLine(*layer, words, 440.0, error))
                throw std::runtime_error("line " + std::to_string(number) + ": " + error);
        } else {
            throw std::runtime_error("line " + std::to_string(number) + ": '" + words[0]
                + "' before the first layer");
        }
    }
    if (effect.Layers.empty())
        throw std::runtime_error("no layer");
    if (effect.Peak <= 0 || effect.Peak > 1)
        throw std::runtime_error("peak must lie in (0, 1]");
    return effect;
}

std::vector<std::int16_t> RenderEffect(const Effect& effect)
{
    std::vector<float> mix;
    for (const Layer& layer : effect.Layers)
        RenderLayer(layer, mix);
    // Cuts or pads with silence before the fade, so that the fade-out falls on the final end.
    if (effect.Length > 0)
        mix.resize(static_cast<size_t>(std::lround(effect.Length * SampleRate)), 0.0f);

    // A gentle high-pass takes out any offset the layers leave (noise, asymmetric waves).
    double low = 0;
    // A one-pole low-pass at 20 Hz follows the slow offset, and subtracting it leaves the rest.
    const double a = 1.0 - std::exp(-2 * 3.14159265358979323846 * 20.0 / SampleRate);
    for (float& s : mix) {
        low += a * (s - low);
        s = static_cast<float>(s - low);
    }

    // Capped at half the signal so the two ramps never overlap; the outermost sample at each end
    // gets gain 0.
    const size_t fade = std::min(mix.size() / 2, static_cast<size_t>(effect.Fade * SampleRate));
    for (size_t i = 0; i < fade; ++i) {
        float gain = static_cast<float>(i) / static_cast<float>(fade);
        mix[i] *= gain;
        mix[mix.size() - 1 - i] *= gain;
    }

    // Measured after filtering and fading, as both change the level. Silence is left alone, which
    // avoids dividing by zero.
    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        float scale = static_cast<float>(effect.Peak) / peak;
        for (float& s : mix)
            s *= scale;
    }
    return ToPcm16(mix);
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& signal)
{
    std::vector<std::int16_t> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        long v = std::lround(static_cast<double>(signal[i]) * 32767.0);
        pcm[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
    }
    return pcm;
}

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, 1, 2); // mono
    PutLittle(out, SampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample.
    PutLittle(out, SampleRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLittle(out, static_cast<std::uint16_t>(s), 2);
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace vosk::soundc
