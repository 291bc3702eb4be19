#pragma once

#include "CVxString.h"
#include "CVxWaveformGetter.h"

#include <cstdint>

class CTNWaveformGenerator;
class CVxStreamingContext;
class ITNWaveformGeneratorCallBack;

// The counted receiver that the waveform engine holds for each request; it passes a waveform on to
// its generator while the generator lives, drops it afterwards, and logs a request that gave none.
class CTNWaveformGeneratorGetter : public CVxWaveformGetter {
public:
    explicit CTNWaveformGeneratorGetter(CTNWaveformGenerator* generator)
        : m_generator(generator)
    {
    }
    void onWaveformReady(std::int64_t taskId, std::int64_t samplesPerGroup, std::int64_t rangeStart,
        const std::vector<float>& left, const std::vector<float>& right) override;
    void onWaveformFailed(std::int64_t taskId, std::int64_t samplesPerGroup) override;
    void detach() { m_generator = nullptr; }

protected:
    ~CTNWaveformGeneratorGetter() override;

private:
    CTNWaveformGenerator* m_generator;
};

// A clip view's waveform from the streaming context's waveform engine: the request, its cancelling
// and the sample count of a file, with the result handed to the clip view. Once the generator is
// gone, results still on their way go nowhere.
//
// Threads: GUI thread only.
class CTNWaveformGenerator {
public:
    CTNWaveformGenerator() = default;
    ~CTNWaveformGenerator();
    CTNWaveformGenerator(const CTNWaveformGenerator&) = delete;
    CTNWaveformGenerator& operator=(const CTNWaveformGenerator&) = delete;

    // A new getter for the context; requests of the previous one still pending go nowhere.
    void setContext(CVxStreamingContext* context);
    void setReceiver(ITNWaveformGeneratorCallBack* receiver) { m_receiver = receiver; }
    ITNWaveformGeneratorCallBack* receiver() const { return m_receiver; }
    const CVxString& tag() const { return m_tag; }

    // The task's id; 0 for an empty path, without a context or when refused. Range 0, 0 is the
    // whole file, whose cached waveform reaches the receiver before this returns.
    std::int64_t requestWaveform(
        const CVxString& path, int samplesPerGroup, std::int64_t rangeStart, std::int64_t rangeEnd);
    // A positive id cancels that task; 0 or less every pending task of every clip view.
    void cancelWaveform(std::int64_t taskId);
    // The sample frames of the file's first sound stream; 0 when it has none or cannot be read.
    std::int64_t getSampleCount(const CVxString& path);

private:
    CVxStreamingContext* m_context = nullptr;
    CVxString m_tag;
    CTNWaveformGeneratorGetter* m_getter = nullptr;
    ITNWaveformGeneratorCallBack* m_receiver = nullptr;
};
