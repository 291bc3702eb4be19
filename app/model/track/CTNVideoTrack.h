#pragma once

#include "CTNTrack.h"

// A video track of the application's timeline.
class CTNVideoTrack : public CTNTrack {
    Q_OBJECT

public:
    CTNVideoTrack();
};
