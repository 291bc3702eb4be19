#pragma once

#include <memory>
#include <vector>

class IVxAudioSamples;
struct SwrContext;

// What one converter is built for: the rates of the two sides (the copier's share one), FFmpeg's
// sample formats, the channel counts (each side in FFmpeg's default layout for its count) and the
// channel map (for each output channel the input channel feeding it, -1 for silence; empty for none).
struct SVxAudioConversion {
    int inputRate = 0;
    int outputRate = 0;
    int inputFormat = 0;
    int outputFormat = 0;
    int inputChannels = 0;
    int outputChannels = 0;
    std::vector<int> channelMap;

    bool operator==(const SVxAudioConversion& other) const;
};

// An initialised FFmpeg converter with the conversion it was built for. FFmpeg keeps a pointer to
// the channel map instead of a copy, so the map lives here, as long as the converter. An input
// layout with a front centre channel is mixed down with FFmpeg's levels, normalised so that no
// output channel sums above full scale.
class CVxAudioCopierConverter {
public:
    // Null with FFmpeg's error code in *error when the converter cannot be built.
    static std::unique_ptr<CVxAudioCopierConverter> Create(const SVxAudioConversion& conversion, int* error);
    // Create, with a failure logged as the error "swr_init() failed due to " and FFmpeg's text.
    static std::unique_ptr<CVxAudioCopierConverter> CreateOrLog(const SVxAudioConversion& conversion);

    ~CVxAudioCopierConverter();
    CVxAudioCopierConverter(const CVxAudioCopierConverter&) = delete;
    CVxAudioCopierConverter& operator=(const CVxAudioCopierConverter&) = delete;

    const SVxAudioConversion& conversion() const { return m_conversion; }
    SwrContext* context() const { return m_context; }

private:
    explicit CVxAudioCopierConverter(const SVxAudioConversion& conversion);

    const SVxAudioConversion m_conversion;
    SwrContext* m_context = nullptr;
};

// Converts every frame of input into output, up to its capacity, and sets output's frame count;
// FFmpeg's result, negative on failure.
int VxConvertAudioSamples(SwrContext* converter, IVxAudioSamples* input, IVxAudioSamples* output);
