#pragma once

#include <array>

// The thirty one-third-octave bands of "audio_equalizer".
constexpr int kVxAudioEqBandCount = 30;

// Band centres in Hz, lowest first.
constexpr std::array<int, kVxAudioEqBandCount> kVxAudioEqBandCentres
    = { 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000,
          5000, 6300, 8000, 10000, 12500, 16000, 20000, 25000 };

// The rate the band filters are designed for, whatever rate the audio has.
constexpr double kVxAudioEqDesignRate = 48000.0;

// One band-pass filter, y[n] = alpha (x[n] - x[n-2]) + gamma y[n-1] - beta y[n-2].
struct SVxAudioEqBandCoefficients {
    float beta = 0;
    float alpha = 0;
    float gamma = 0;
};

// The bands' filters in the XMMS equaliser's IIR design, computed on first use and shared.
const std::array<SVxAudioEqBandCoefficients, kVxAudioEqBandCount>& VxAudioEqCoefficients();
