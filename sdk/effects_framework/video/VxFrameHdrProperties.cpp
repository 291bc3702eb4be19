/*
 * Copies a frame's HDR properties into a struct that owns its data, so the result does not depend
 * on the byte arrays read here. Each array's length is checked before its memcpy; a longer one is
 * accepted and its extra bytes are ignored.
 */
#include "VxFrameHdrProperties.h"

#include "CVxVariant.h"
#include "IVxVideoFrame.h"
#include "VxFrameColorProperties.h"

#include <cstring>

SVxFrameHdrProperties VxReadFrameHdrProperties(IVxVideoFrame* frame)
{
    SVxFrameHdrProperties hdr;
    hdr.transfer = frame->GetProperty(kVxColorTransferKey).toInt();
    const CVxByteArray info = frame->GetProperty(kVxHdrInfoKey).toByteArray();
    hdr.hasInfo = info.size() >= int(sizeof(hdr.info));
    if (hdr.hasInfo)
        std::memcpy(hdr.info, info.constData(), sizeof(hdr.info));
    const CVxByteArray plus = frame->GetProperty(kVxHdrPlusMetadataKey).toByteArray();
    if (plus.size() >= int(sizeof(AVDynamicHDRPlus))) {
        // The record is allocated only once a whole one is known to be there, so a non-null
        // pointer means filled data.
        hdr.record = std::make_unique<AVDynamicHDRPlus>();
        std::memcpy(hdr.record.get(), plus.constData(), sizeof(AVDynamicHDRPlus));
    }
    return hdr;
}
