#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The synthesiser behind the game's effects and the samples of its music: a layer is one
// oscillator (or noise) shaped by an envelope, pitch sweep, vibrato, FM and a filter chain,
// played once or as a list of notes. Everything is deterministic: noise comes from a seeded
// generator, so the same recipe always gives the same samples.

namespace vosk::soundc {

constexpr int SampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { LowPass1, HighPass1, LowPass, BandPass, HighPass };

struct Filter {
    FilterKind Kind = FilterKind::LowPass1;
    double From = 1000;  // cutoff in Hz at the start of the note
    double To = 1000;    // and at its end
    double Q = 0.707;    // resonance of the state-variable kinds
};

struct Note {
    double Start = 0;    // seconds from the layer's start
    double Freq = 440;
    double Length = 0.1;
    double Gain = 1;
};

struct Layer {
    Wave Shape = Wave::Sine;
    double PulseWidth = 0.5;
    double FreqFrom = 440;
    double FreqTo = 440;
    bool ExpSweep = true;
    double SweepTime = -1;  // seconds; negative: over the whole note
    double Start = 0;
    double Duration = 0.2;
    double Attack = 0.002, Decay = 0.05, Sustain = 1.0, Release = 0.05;
    double Gain = 1;
    double DetuneCents = 0; // a second oscillator this far above, for width
    double VibratoRate = 0, VibratoDepth = 0; // Hz, semitones
    double FmRatio = 0, FmIndex = 0, FmDecay = 0; // modulator at FmRatio x pitch; index decays per second
    std::uint32_t Seed = 1;
    std::vector<Filter> Filters;
    std::vector<Note> Notes; // empty: one note of Duration at FreqFrom
};

// Mixes the layer into out (grown as needed), starting at its Start.
void RenderLayer(const Layer& layer, std::vector<float>& out);

// Parses one "key value..." line of a layer; false with a message when it is not a layer key.
bool ParseLayerLine(Layer& layer, const std::vector<std::string>& words, double baseFreq,
    std::string& error);

// "A4", "C#5", "Eb3" or a number of Hz; "2x" is that multiple of baseFreq. False when neither.
bool ParsePitch(const std::string& text, double baseFreq, double& hz);
// Semitone number of a note name with C-0 = 0; -1 when it is not one.
int NoteNumber(const std::string& text);

std::vector<std::string> SplitWords(const std::string& line);

} // namespace vosk::soundc
