#include "VxOpenStreamDecoder_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"

CVxAVCodecContext VxOpenStreamDecoder(
    const AVCodecParameters& parameters, const std::function<void(AVCodecContext&)>& configure)
{
    const char* name = avcodec_get_name(parameters.codec_id);
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    if (!codec) {
        CVxMessageLogger().error("Failed to find decoder for %s", name);
        return nullptr;
    }
    CVxAVCodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder) {
        CVxMessageLogger().error("Failed to allocate decoder context for %s", name);
        return nullptr;
    }
    const int copied = avcodec_parameters_to_context(decoder.get(), &parameters);
    if (copied < 0) {
        CVxMessageLogger().error() << "avcodec_parameters_to_context() failed due to " << VxAVErrorText(copied);
        return nullptr;
    }
    if (configure)
        configure(*decoder);
    const int opened = avcodec_open2(decoder.get(), codec, nullptr);
    if (opened < 0) {
        CVxMessageLogger().error() << "avcodec_open2() failed due to " << VxAVErrorText(opened);
        return nullptr;
    }
    return decoder;
}
