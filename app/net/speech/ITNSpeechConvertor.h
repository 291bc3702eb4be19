#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <cstdint>

class CVxFileConvertGetter;

// The engine bridge's media file convertor, which cuts the clips' sound into PCM pieces (the bridge
// installs it before main).
class ITNSpeechConvertor {
public:
    // Queues the conversion of [start, end) microseconds of the input; its task id, 0 when nothing
    // started (no engine).
    virtual std::int64_t convert(CVxFileConvertGetter* getter, const CVxString& inputPath, const CVxString& outputPath,
        std::int64_t start, std::int64_t end, const CVxSettingsMap& settings) const = 0;
    // Stops the running conversions.
    virtual void cancel() const = 0;

protected:
    ~ITNSpeechConvertor() = default;
};

void installSpeechConvertor(const ITNSpeechConvertor* convertor);
const ITNSpeechConvertor* speechConvertor();
