#pragma once

#include "CTNCmdSpliteClip.h"

// Cuts a video clip at a time and puts a four-second still of that frame between the halves.
class CTNCmdFreezeClip : public CTNCmdSpliteClip {
    Q_OBJECT

public:
    using CTNCmdSpliteClip::CTNCmdSpliteClip;
    ~CTNCmdFreezeClip() override;

protected:
    bool cutModel(CTNTrack& track) override;
    int addedPieces() const override { return 2; }
};
