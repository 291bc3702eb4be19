#pragma once

#include "CTNClip.h"

// A clip of a video track.
class CTNVideoClip : public CTNClip {
    Q_OBJECT

public:
    CTNVideoClip(const QString& path, CTNTrack* track);
};
