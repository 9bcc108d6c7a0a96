#pragma once

#include "Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vosk::soundc {

// Pitched samples are rendered with their fundamental at SampleRate / PitchedPeriod, so a
// loop of whole cycles repeats without a seam.
constexpr int PitchedPeriod = 100;

struct EnvelopePoint {
    int Tick = 0;
    int Level = 0; // 0..64
};

struct Instrument {
    std::string Name;
    double Length = 0.5;
    bool Pitched = false;
    int LoopCycles = 0;   // pitched only: the last this many cycles loop
    int BaseNote = 60;    // unpitched: the note that plays the sample at its own rate (C-5)
    int Volume = 64;
    int Pan = 128;
    std::vector<EnvelopePoint> Envelope;
    int SustainPoint = -1;
    int Fadeout = 0;
    int VibratoType = 0, VibratoSweep = 0, VibratoDepth = 0, VibratoRate = 0;
    std::vector<Layer> Layers;

    // Filled by RenderSample.
    std::vector<std::int16_t> Sample;
    std::uint32_t LoopStart = 0, LoopLength = 0;
    int RelativeNote = 0, Finetune = 0;
};

struct Cell {
    std::uint8_t Note = 0;        // 1..96, 97 key off, 0 none
    std::uint8_t Instrument = 0;  // 1-based, 0 none
    std::uint8_t Volume = 0;      // 0x10 + 0..64, 0 none
    std::uint8_t Effect = 0, Param = 0;
};

struct Pattern {
    std::string Name;
    int Rows = 64;
    std::vector<Cell> Cells; // Rows x channels
};

struct Song {
    std::string Title;
    int Speed = 6;
    int Bpm = 125;
    int Channels = 8;
    int Restart = 0;
    std::vector<int> Order;
    std::vector<Instrument> Instruments;
    std::vector<Pattern> Patterns;
};

// Throws std::runtime_error naming the line on a mistake.
Song ParseSong(const std::string& text);
void RenderSample(Instrument& instrument);
// The whole module in the FastTracker 2 format (version 1.04, linear frequencies).
std::vector<std::uint8_t> WriteXm(const Song& song);

} // namespace vosk::soundc
