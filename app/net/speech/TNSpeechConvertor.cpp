#include "ITNSpeechConvertor.h"

namespace {

// Written before main by the bridge's start-up, read afterwards on the GUI thread.
const ITNSpeechConvertor* s_speechConvertor = nullptr;

} // namespace

void installSpeechConvertor(const ITNSpeechConvertor* convertor)
{
    s_speechConvertor = convertor;
}

const ITNSpeechConvertor* speechConvertor()
{
    return s_speechConvertor;
}
