#include "CTNAudioTrack.h"

CTNAudioTrack::CTNAudioTrack()
    : CTNTrack(kAudioTrack)
{
}
