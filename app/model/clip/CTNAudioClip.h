#pragma once

#include "CTNClip.h"

// A clip of an audio track.
class CTNAudioClip : public CTNClip {
    Q_OBJECT

public:
    CTNAudioClip(const QString& path, CTNTrack* track);
};
