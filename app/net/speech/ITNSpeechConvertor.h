#pragma once

class CVxMediaFileConvertor;

// The engine bridge's media file convertor, which cuts the clips' sound into PCM pieces (the bridge
// installs it before main).
class ITNSpeechConvertor {
public:
    // Null while the engine is not up.
    virtual CVxMediaFileConvertor* mediaFileConvertor() const = 0;

protected:
    ~ITNSpeechConvertor() = default;
};

void installSpeechConvertor(const ITNSpeechConvertor* convertor);
const ITNSpeechConvertor* speechConvertor();
