#include "CTNVideoTrack.h"

CTNVideoTrack::CTNVideoTrack()
    : CTNTrack(kVideoTrack)
{
}
