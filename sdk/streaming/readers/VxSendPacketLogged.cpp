#include "VxSendPacketLogged_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

bool VxSendPacketLogged(AVCodecContext* decoder, const AVPacket* packet, const CVxString& path)
{
    const int sent = avcodec_send_packet(decoder, packet);
    if (sent >= 0)
        return true;
    if (sent == AVERROR(EAGAIN)) {
        CVxMessageLogger().error() << "Encounter AVERROR(EAGAIN) for " << path;
        return true;
    }
    if (sent == AVERROR_EOF) {
        CVxMessageLogger().error() << "Encounter AVERROR(AVERROR_EOF) for " << path;
        return true;
    }
    CVxMessageLogger().error() << "avcodec_send_packet() failed for " << path << " due to " << VxAVErrorText(sent);
    return false;
}
