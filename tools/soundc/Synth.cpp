/*
 * Parses the text form of a sound layer and renders layers as sums of oscillator notes.
 * ParseLayerLine fills a Layer one line at a time, and RenderLayer later runs each of its notes
 * through RenderNote. There a sample passes from the swept, modulated oscillator through the
 * filters in turn, then the envelope and gains, and is added to the buffer. Oscillator and filter
 * state is created per note, so notes do not influence each other and the same input renders the
 * same way.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vosk::soundc {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from
// aliasing into a whistle.
double PolyBlep(double phase, double step)
{
    // Just after the wrap the correction climbs from -1 back to 0: with step 0.01 and phase 0.005,
    // t is 0.5 and the result -0.25.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap it rises from 0 to 1, so both halves meet the jump in its middle.
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase counts cycles and stays in [0, 1). Next returns the value at the current phase and then
// advances, so it must be called once per sample.
struct Oscillator {
    double Phase = 0;
    std::uint32_t Noise = 1;

    double Next(Wave shape, double pulseWidth, double step, double phaseOffset)
    {
        double p = Phase + phaseOffset;
        // Wraps the phase after modulation, which can push it past 1 or below 0.
        p -= std::floor(p);
        double value = 0;
        switch (shape) {
        case Wave::Sine:
            value = std::sin(2 * Pi * p);
            break;
        case Wave::Square: {
            value = p < pulseWidth ? 1.0 : -1.0;
            value += PolyBlep(p, step);
            // q is the phase counted from the falling edge, being 0 where p equals pulseWidth.
            // That jump goes down, so its correction is subtracted.
            double q = p - pulseWidth + 1.0;
            q -= std::floor(q);
            value -= PolyBlep(q, step);
            break;
        }
        case Wave::Saw:
            value = 2.0 * p - 1.0 - PolyBlep(p, step);
            break;
        case Wave::Triangle: {
            // Starts at zero like the sine, so a note begins without a step.
            double q = p + 0.25;
            q -= std::floor(q);
            // At p = 0, q is 0.25 and the value 0; it peaks at 1 for p = 0.25 and reaches -1 at p
            // = 0.75.
            value = 1.0 - 4.0 * std::fabs(q - 0.5);
            break;
        }
        case Wave::Noise:
            // A linear congruential generator relying on unsigned wrap-around. The shift drops the
            // low bits, the least random ones, and leaves 24 bits that map to [-1, 1). Pitch has
            // no effect on this wave.
            Noise = Noise * 1664525u + 1013904223u;
            value = static_cast<double>(Noise >> 8) / 8388608.0 - 1.0;
            break;
        }
        Phase += step;
        Phase -= std::floor(Phase);
        return value;
    }
};

// Memory of one filter during one note. The one-pole kinds use Low, the others Ic1 and Ic2.
struct FilterState {
    double Low = 0, Ic1 = 0, Ic2 = 0;

    double Run(const Filter& filter, double cutoff, double x)
    {
        // The upper limit stays below half the sample rate, where the tangent used further down
        // would run off to infinity.
        cutoff = std::clamp(cutoff, 10.0, SampleRate * 0.45);
        switch (filter.Kind) {
        case FilterKind::LowPass1:
        case FilterKind::HighPass1: {
            // One-pole smoothing; the high-pass is whatever the low-pass leaves of the input.
            double a = 1.0 - std::exp(-2 * Pi * cutoff / SampleRate);
            Low += a * (x - Low);
            return filter.Kind == FilterKind::LowPass1 ? Low : x - Low;
        }
        default: {
            // A state-variable filter: v1 is the band-pass output, v2 the low-pass, and the
            // high-pass is what remains of the input. The factors are worked out for each sample
            // because the cutoff may be sweeping. The floor on Q keeps k at 20 or less and avoids
            // dividing by zero.
            double g = std::tan(Pi * cutoff / SampleRate);
            double k = 1.0 / std::max(filter.Q, 0.05);
            double a1 = 1.0 / (1.0 + g * (g + k));
            double a2 = g * a1;
            double a3 = g * a2;
            double v3 = x - Ic2;
            double v1 = a1 * Ic1 + a2 * v3;
            double v2 = Ic2 + a2 * Ic1 + a3 * v3;
            // The states move on only after v1 and v2 are known, as both are computed from the old
            // ones.
            Ic1 = 2 * v1 - Ic1;
            Ic2 = 2 * v2 - Ic2;
            if (filter.Kind == FilterKind::LowPass)
                return v2;
            if (filter.Kind == FilterKind::BandPass)
                return v1;
            return x - k * v1 - v2;
        }
        }
    }
};

// Level at t seconds into a note. The release lies inside the note's length, not after it, so the
// level reaches zero at the end.
double Envelope(const Layer& layer, double t, double length)
{
    double attack = layer.Attack, decay = layer.Decay, release = layer.Release;
    // Short notes keep the shape of the envelope by squeezing attack and release.
    if (attack + release > length && attack + release > 0) {
        // With attack 0.1, release 0.3 and length 0.2 the scale is 0.5, leaving 0.05 and 0.15,
        // which fill the note exactly.
        double scale = length / (attack + release);
        attack *= scale;
        release *= scale;
    }
    // The level as if no release followed. A zero attack or decay is passed over by its
    // comparison, so neither is ever a divisor.
    auto held = [&](double at) {
        if (at < attack)
            return attack > 0 ? at / attack : 1.0;
        at -= attack;
        if (at < decay)
            return 1.0 + (layer.Sustain - 1.0) * (at / decay);
        return layer.Sustain;
    };
    double releaseStart = length - release;
    if (t < releaseStart)
        return held(t);
    // The release falls from the level reached at its start, so cutting into the decay makes no
    // jump.
    double level = held(std::max(releaseStart, 0.0));
    return release > 0 ? level * std::max(0.0, 1.0 - (t - releaseStart) / release) : 0.0;
}

double Sweep(double from, double to, bool exponential, double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Equal ratios in equal times: halfway from 100 to 400 is 200, not 250. Ends that are not both
    // positive have no such curve and get the straight line.
    if (exponential && from > 0 && to > 0)
        return from * std::pow(to / from, fraction);
    return from + (to - from) * fraction;
}

void RenderNote(const Layer& layer, const Note& note, std::vector<float>& out)
{
    const long first = std::lround((layer.Start + note.Start) * SampleRate);
    const long count = std::lround(note.Length * SampleRate);
    // An empty note or one starting before time zero is left out whole.
    if (count <= 0 || first < 0)
        return;
    // The buffer grows but never shrinks, and samples are added to it, so layers and notes of
    // different lengths mix in one buffer.
    if (out.size() < static_cast<size_t>(first + count))
        out.resize(static_cast<size_t>(first + count), 0.0f);

    // A note transposes the whole sweep: a layer going from 440 to 220 played at 880 goes from 880
    // to 440.
    const double ratio = layer.FreqFrom > 0 ? note.Freq / layer.FreqFrom : 1.0;
    // Without a sweep time the sweep spans the note; with a shorter one the pitch then holds at
    // its target, as Sweep clamps the fraction.
    const double sweepTime = layer.SweepTime > 0 ? layer.SweepTime : note.Length;
    Oscillator main, second, modulator;
    // The noise depends on the layer's seed alone, so each note of a layer starts the same
    // sequence. The second oscillator gets another state and a quarter-cycle lead, so the two do
    // not start out identical.
    main.Noise = layer.Seed * 2654435761u + 1;
    second.Noise = main.Noise ^ 0x9E3779B9u;
    second.Phase = 0.25;
    std::vector<FilterState> states(layer.Filters.size());

    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double freq = Sweep(layer.FreqFrom, layer.FreqTo, layer.ExpSweep, t / sweepTime) * ratio;
        // Depth is in semitones: 12 swings the pitch an octave up and down.
        if (layer.VibratoDepth != 0)
            freq *= std::pow(2.0, layer.VibratoDepth * std::sin(2 * Pi * layer.VibratoRate * t) / 12.0);
        const double step = freq / SampleRate;
        double offset = 0;
        if (layer.FmIndex != 0) {
            double index = layer.FmIndex * std::exp(-layer.FmDecay * t);
            // The index is in radians while phase counts cycles, hence the division by two pi. The
            // modulator runs at FmRatio times the current pitch and so follows sweep and vibrato.
            offset = index * modulator.Next(Wave::Sine, 0.5, step * layer.FmRatio, 0) / (2 * Pi);
        }
        double value = main.Next(layer.Shape, layer.PulseWidth, step, offset);
        if (layer.DetuneCents != 0) {
            // 1200 cents make an octave, and averaging the two voices keeps the level in range.
            double step2 = step * std::pow(2.0, layer.DetuneCents / 1200.0);
            value = 0.5 * (value + second.Next(layer.Shape, layer.PulseWidth, step2, offset));
        }
        // Filter sweeps span the whole note, whatever the pitch's sweep time.
        const double fraction = t / note.Length;
        for (size_t f = 0; f < layer.Filters.size(); ++f) {
            const Filter& filter = layer.Filters[f];
            value = states[f].Run(filter, Sweep(filter.From, filter.To, true, fraction), value);
        }
        value *= Envelope(layer, t, note.Length) * layer.Gain * note.Gain;
        out[static_cast<size_t>(first + i)] += static_cast<float>(value);
    }
}

// The whole text must be a number. value is overwritten even when the result is false.
bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

} // namespace

std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    // Drops a comment; without a '#', find returns npos and substr keeps the whole line. Blank
    // lines give an empty list, which the parsers skip.
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Counts semitones from C-0 = 0: "A-4" and "A4" are 4 * 12 + 9 = 57, and "Bb3" is 36 + 11 - 1 =
// 46. The octave is a single digit; text that is not a note gives -1.
int NoteNumber(const std::string& text)
{
    static const int Offsets[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (text.size() < 2)
        return -1;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
        return -1;
    int semitone = Offsets[letter - 'A'];
    size_t pos = 1;
    if (text[pos] == '#' || text[pos] == 'b') {
        semitone += text[pos] == '#' ? 1 : -1;
        ++pos;
    } else if (text[pos] == '-') {
        ++pos;
    }
    if (pos + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
        return -1;
    return (text[pos] - '0') * 12 + semitone;
}

// Tries a note name, then a multiple of baseFreq, then plain hertz: with a base of 440, "1.5x"
// gives 660. Zero and negative frequencies are refused.
bool ParsePitch(const std::string& text, double baseFreq, double& hz)
{
    int note = NoteNumber(text);
    if (note >= 0) {
        hz = 440.0 * std::pow(2.0, (note - 57) / 12.0);
        return true;
    }
    if (!text.empty() && text.back() == 'x') {
        double multiple = 0;
        if (!ParseNumber(text.substr(0, text.size() - 1), multiple) || multiple <= 0)
            return false;
        hz = baseFreq * multiple;
        return true;
    }
    return ParseNumber(text, hz) && hz > 0;
}

// words must hold at least the key. On false, error holds a message without a line number, which
// the callers put in front.
bool ParseLayerLine(Layer& layer, const std::vector<std::string>& words, double baseFreq,
    std::string& error)
{
    const std::string& key = words[0];
    std::vector<double> numbers;
    // Checks and collects the first count values into numbers; further words are ignored.
    auto need = [&](size_t count) {
        numbers.clear();
        if (words.size() < count + 1) {
            error = "'" + key + "' needs " + std::to_string(count) + " value(s)";
            return false;
        }
        for (size_t i = 1; i <= count; ++i) {
            double v = 0;
            if (!ParseNumber(words[i], v)) {
                error = "'" + key + "': '" + words[i] + "' is not a number";
                return false;
            }
            numbers.push_back(v);
        }
        return true;
    };

    if (key == "wave") {
        if (words.size() < 2) {
            error = "'wave' needs a shape";
            return false;
        }
        const std::string& w = words[1];
        if (w == "sine") layer.Shape = Wave::Sine;
        else if (w == "square") layer.Shape = Wave::Square;
        else if (w == "saw") layer.Shape = Wave::Saw;
        else if (w == "triangle") layer.Shape = Wave::Triangle;
        else if (w == "noise") layer.Shape = Wave::Noise;
        else {
            error = "unknown wave '" + w + "'";
            return false;
        }
        if (words.size() > 2 && !ParseNumber(words[2], layer.PulseWidth)) {
            error = "bad pulse width";
            return false;
        }
        return true;
    }
    if (key == "freq") {
        if (words.size() < 2 || !ParsePitch(words[1], baseFreq, layer.FreqFrom)) {
            error = "'freq' needs a pitch";
            return false;
        }
        // A new freq line without a target cancels an earlier sweep.
        layer.FreqTo = layer.FreqFrom;
        size_t next = 2;
        if (words.size() > 3 && words[2] == "->") {
            if (!ParsePitch(words[3], baseFreq, layer.FreqTo)) {
                error = "bad sweep target '" + words[3] + "'";
                return false;
            }
            next = 4;
        }
        // In "freq 880 -> 220 lin" the fifth word selects a linear sweep; any other word there
        // selects an exponential one, and none keeps the current setting.
        if (words.size() > next)
            layer.ExpSweep = words[next] != "lin";
        return true;
    }
    // The assignment runs only after need succeeds, and the trailing true keeps a value of 0 from
    // reading as failure.
    if (key == "sweep") return need(1) && (layer.SweepTime = numbers[0], true);
    if (key == "start") return need(1) && (layer.Start = numbers[0], true);
    if (key == "duration") return need(1) && (layer.Duration = numbers[0], true);
    if (key == "gain") return need(1) && (layer.Gain = numbers[0], true);
    if (key == "detune") return need(1) && (layer.DetuneCents = numbers[0], true);
    if (key == "seed") return need(1) && (layer.Seed = static_cast<std::uint32_t>(numbers[0]), true);
    if (key == "adsr") {
        if (!need(4))
            return false;
        layer.Attack = numbers[0];
        layer.Decay = numbers[1];
        layer.Sustain = numbers[2];
        layer.Release = numbers[3];
        return true;
    }
    if (key == "vibrato") {
        if (!need(2))
            return false;
        layer.VibratoRate = numbers[0];
        layer.VibratoDepth = numbers[1];
        return true;
    }
    if (key == "fm") {
        if (words.size() < 3) {
            error = "'fm' needs a ratio and an index";
            return false;
        }
        if (!need(words.size() > 3 ? 3 : 2))
            return false;
        layer.FmRatio = numbers[0];
        layer.FmIndex = numbers[1];
        layer.FmDecay = numbers.size() > 2 ? numbers[2] : 0;
        return true;
    }
    if (key == "filter") {
        if (words.size() < 3) {
            error = "'filter' needs a kind and a cutoff";
            return false;
        }
        Filter filter;
        const std::string& kind = words[1];
        if (kind == "lp1") filter.Kind = FilterKind::LowPass1;
        else if (kind == "hp1") filter.Kind = FilterKind::HighPass1;
        else if (kind == "lp") filter.Kind = FilterKind::LowPass;
        else if (kind == "bp") filter.Kind = FilterKind::BandPass;
        else if (kind == "hp") filter.Kind = FilterKind::HighPass;
        else {
            error = "unknown filter '" + kind + "'";
            return false;
        }
        if (!ParsePitch(words[2], baseFreq, filter.From)) {
            error = "bad cutoff '" + words[2] + "'";
            return false;
        }
        // Without "->" the cutoff stays constant over the note.
        filter.To = filter.From;
        for (size_t i = 3; i < words.size(); ++i) {
            if (words[i] == "->" && i + 1 < words.size()) {
                if (!ParsePitch(words[++i], baseFreq, filter.To)) {
                    error = "bad cutoff target";
                    return false;
                }
            } else if (words[i] == "q" && i + 1 < words.size()) {
                if (!ParseNumber(words[++i], filter.Q)) {
                    error = "bad q";
                    return false;
                }
            } else {
                error = "unexpected '" + words[i] + "' in filter";
                return false;
            }
        }
        // Added only when the whole line was understood. Filters pile up and run in the order of
        // their lines.
        layer.Filters.push_back(filter);
        return true;
    }
    if (key == "notes") {
        // start:pitch:length[:gain]
        for (size_t i = 1; i < words.size(); ++i) {
            std::vector<std::string> parts;
            std::stringstream in(words[i]);
            std::string part;
            while (std::getline(in, part, ':'))
                parts.push_back(part);
            Note note;
            // "0.5:A-4:0.25" starts at 0.5 s and lasts 0.25 s; without a fourth part the gain
            // keeps its default.
            if (parts.size() < 3 || !ParseNumber(parts[0], note.Start)
                || !ParsePitch(parts[1], baseFreq, note.Freq) || !ParseNumber(parts[2], note.Length)
                || (parts.size() > 3 && !ParseNumber(parts[3], note.Gain))) {
                error = "bad note '" + words[i] + "' (start:pitch:length[:gain])";
                return false;
            }
            layer.Notes.push_back(note);
        }
        return true;
    }
    error = "unknown key '" + key + "'";
    return false;
}

void RenderLayer(const Layer& layer, std::vector<float>& out)
{
    if (layer.Notes.empty()) {
        // Without notes the layer plays once at its own frequency, which makes the transposing
        // ratio 1.
        RenderNote(layer, Note { 0, layer.FreqFrom, layer.Duration, 1 }, out);
        return;
    }
    for (const Note& note : layer.Notes)
        RenderNote(layer, note, out);
}

} // namespace vosk::soundc
