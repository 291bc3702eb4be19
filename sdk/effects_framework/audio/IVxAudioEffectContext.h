#pragma once

#include "VxUnknown.h"

// {E6E6E25B-AB63-4316-AC31-39956E274B1B}
inline constexpr IID IID_IVxAudioEffectContext
    = { 0xE6E6E25B, 0xAB63, 0x4316, { 0xAC, 0x31, 0x39, 0x95, 0x6E, 0x27, 0x4B, 0x1B } };

// What an audio effect's context answers besides IVxEffectContext, reached through QueryInterface.
// The engine calls it on the thread that stops or reclaims the engine, while it walks the effects
// of a timeline's audio sub-tracks.
class IVxAudioEffectContext : public IUnknown {
public:
    virtual void onEngineVisit() = 0;

protected:
    ~IVxAudioEffectContext() = default;
};
