#pragma once

// Test-only: a hardware encoder runtime of the tests' own. It answers a GPU vendor of the test's
// choice and stands FFmpeg's software encoders in for the vendor encoders ("libx264" for the H.264
// ones, "libx265" for HEVC), so that the NVENC, AMF and Quick Sync classes become available and
// encode real files here; it records every open with the settings the class handed FFmpeg.

#include "CVxFFMpegFileWriterFactory_p.h"
#include "CVxFFMpegVideoEncoderNVENC_p.h"
#include "IVxHardwareEncoderRuntime_p.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The settings of one open, as the encoder context and the options held them.
struct SEncoderOpen {
    std::string encoder; // the vendor encoder's name
    int width = 0;
    int height = 0;
    AVRational timeBase {};
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    int maxBFrames = 0;
    std::int64_t bitRate = 0;
    std::int64_t maxRate = 0;
    std::int64_t minRate = 0;
    int compressionLevel = 0;
    int gopSize = 0;
    bool closedGop = false;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    bool hardwareFrames = false;
    // Null options are none.
    std::map<std::string, std::string> options;
};

class CStandInEncoderRuntime : public IVxHardwareEncoderRuntime {
public:
    bool currentGpuVendor(std::int32_t* vendor) override;
    const AVCodec* findEncoder(const char* name) override;
    int openEncoder(const char* name, AVCodecContext* context, AVDictionary** options) override;

    // False: no rendering context is current.
    bool hasContext = true;
    std::int32_t vendor = 6; // NVIDIA
    // Vendor encoders this FFmpeg lacks, those whose opens fail, and those whose opens fail except
    // for the availability check's (1920 by 1080 without options).
    std::set<std::string> missing;
    std::set<std::string> failingOpens;
    std::set<std::string> failingExportOpens;
    std::vector<SEncoderOpen> opens;
};

// NVENC that fails the third frame, as a driver that gives up in the middle of an export; counts
// the exports it failed.
class CFailingNvenc : public CVxFFMpegVideoEncoderNVENC {
public:
    using CVxFFMpegVideoEncoderNVENC::CVxFFMpegVideoEncoderNVENC;
    std::unique_ptr<CVxFFMpegVideoEncoder> CreateEncoder() const override;

    static int failures();

protected:
    bool EncodeFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;
};
