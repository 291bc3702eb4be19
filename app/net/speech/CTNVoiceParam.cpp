#include "CTNVoiceParam.h"

namespace {

// Written before main by the model's start-up, read afterwards on the GUI thread.
const ITNSpeechClipFields* s_speechClipFields = nullptr;

} // namespace

void installSpeechClipFields(const ITNSpeechClipFields* fields)
{
    s_speechClipFields = fields;
}

CTNVoiceParam::CTNVoiceParam(QObject* parent)
    : QObject(parent)
{
}

void CTNVoiceParam::fillFromClip(const CTNClip* clip)
{
    if (clip && s_speechClipFields)
        s_speechClipFields->fill(*clip, *this);
}
