/*
 * Supplies the model step of the freeze: a still inserted at the cut time.
 */
#include "CTNCmdFreezeClip.h"

#include "CTNTrack.h"
#include "TNTimeUnits.h"

CTNCmdFreezeClip::~CTNCmdFreezeClip() = default;

bool CTNCmdFreezeClip::cutModel(CTNTrack& track)
{
    // A cut time of 1500 ms goes in as 1500000 µs.
    return track.getTrackType() == CTNTrack::kVideoTrack && track.insertFreezeFrame(m_index, tnMsToUs(m_cutTime));
}
