/*
 * Sets thread count and type from the codec's capability bits, before the context is opened; count
 * 0 lets the encoder decide.
 */
#include "VxChooseEncoderThreads_p.h"

#include "VxThreadCounts.h"

void VxChooseEncoderThreads(const AVCodec& codec, AVCodecContext* context)
{
    context->thread_count = (codec.capabilities & AV_CODEC_CAP_OTHER_THREADS) ? 0 : int(VxGetProcessorCount());
    const bool sliceOnly
        = !(codec.capabilities & AV_CODEC_CAP_FRAME_THREADS) && (codec.capabilities & AV_CODEC_CAP_SLICE_THREADS);
    context->thread_type = sliceOnly ? FF_THREAD_SLICE : FF_THREAD_FRAME;
}
