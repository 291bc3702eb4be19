#include "VxCompileCodecNames_p.h"

namespace {

struct SCodecNames {
    const char* encoder;
    const char* codec;
};

constexpr SCodecNames kCodecNames[] = {
    { "hevc", "hevc" },
    { "gif", "gif" },
    { "vp8", "vp8" },
    { "vp9", "vp9" },
    { "mpeg2", "mpeg2video" },
};

} // namespace

CVxString VxCodecNameOfEncoder(const CVxString& encoderName)
{
    for (const SCodecNames& names : kCodecNames) {
        if (encoderName.compare(CVxLatin1String(names.encoder), Vx::IgnoreCase) == 0)
            return CVxString::fromLatin1(names.codec);
    }
    return CVxString::fromLatin1("avc");
}

CVxString VxEncoderNameOfCodec(const CVxString& codecName)
{
    for (const SCodecNames& names : kCodecNames) {
        if (codecName == CVxLatin1String(names.codec))
            return CVxString::fromLatin1(names.encoder);
    }
    return codecName;
}
