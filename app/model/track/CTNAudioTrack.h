#pragma once

#include "CTNTrack.h"

// An audio track of the application's timeline.
class CTNAudioTrack : public CTNTrack {
    Q_OBJECT

public:
    CTNAudioTrack();
};
