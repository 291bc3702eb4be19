#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxARSceneDescription;
class CVxXmlStreamReader;

// A sound or a piece of music of an AR scene, played by name through the effect's audio player.
// Owned by its description; read-only once read.
class CVxARSceneAudio {
public:
    enum EKind : std::int32_t { Sound = 0, Music = 1 };

    virtual ~CVxARSceneAudio();

    // Its "name" and "source", from the start tag through the end tag.
    virtual void read(CVxXmlStreamReader& reader) = 0;

    const EKind kind;
    CVxARSceneDescription* const owner;
    CVxString name;
    CVxString source; // the audio file, as written

protected:
    CVxARSceneAudio(EKind kind, CVxARSceneDescription* owner);

    void readAttributes(CVxXmlStreamReader& reader);
};

class CVxARSceneSound : public CVxARSceneAudio {
public:
    explicit CVxARSceneSound(CVxARSceneDescription* owner)
        : CVxARSceneAudio(Sound, owner)
    {
    }

    void read(CVxXmlStreamReader& reader) override { readAttributes(reader); }
};

class CVxARSceneMusic : public CVxARSceneAudio {
public:
    explicit CVxARSceneMusic(CVxARSceneDescription* owner)
        : CVxARSceneAudio(Music, owner)
    {
    }

    void read(CVxXmlStreamReader& reader) override { readAttributes(reader); }
};
