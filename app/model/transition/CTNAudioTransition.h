#pragma once

#include "CTNTransition.h"

// The transition at a cut of an audio track, always a built-in one.
class CTNAudioTransition : public CTNTransition {
    Q_OBJECT

public:
    CTNAudioTransition(int sourceClipIndex, const QString& name, int type);
};
