#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstdint>
#include <memory>

// What the hardware encoders ask of the machine before anything vendor-specific: the GPU of the
// calling thread's rendering context, FFmpeg's vendor encoders and their open. The system's
// answers come from the current rendering context and FFmpeg, whose vendor encoders fail to open
// without their runtimes; tests stand in a runtime of their own to make a vendor's encoder
// available.
//
// Threads: the writer's thread; the system's runtime keeps no state.
class IVxHardwareEncoderRuntime {
public:
    virtual ~IVxHardwareEncoderRuntime() = default;

    // The EQelGpuVendor of the calling thread's current rendering context (the system's, without
    // one, of a context made to ask); false when none can be had.
    virtual bool currentGpuVendor(std::int32_t* vendor) = 0;
    // Null when this FFmpeg has no encoder of the name.
    virtual const AVCodec* findEncoder(const char* name) = 0;
    // avcodec_open2 of a context made for the encoder found under the name; options may be null.
    virtual int openEncoder(const char* name, AVCodecContext* context, AVDictionary** options) = 0;
};

std::shared_ptr<IVxHardwareEncoderRuntime> VxSystemHardwareEncoderRuntime();
