#pragma once

#include <cstddef>
#include <cstdint>

// The floating-point noise suppressor of Debian's webrtc-audio-processing. The library exports it
// with C linkage but the development package installs no header for it, so the calls used here
// are declared as the library defines them. Samples are floats on the 16-bit scale; a frame is
// 10 milliseconds of one band.
extern "C" {
typedef struct NsHandleT NsHandle;

// Null when out of memory.
NsHandle* WebRtcNs_Create();
void WebRtcNs_Free(NsHandle* handle);
// 0 on success, -1 for an unsupported rate.
int WebRtcNs_Init(NsHandle* handle, std::uint32_t sampleRate);
// Mode 0 (mild) to 3 (most aggressive); 0 on success, -1 otherwise.
int WebRtcNs_set_policy(NsHandle* handle, int mode);
// Updates the noise estimate from a frame; call before WebRtcNs_Process on the same frame.
void WebRtcNs_Analyze(NsHandle* handle, const float* frame);
void WebRtcNs_Process(NsHandle* handle, const float* const* bands, std::size_t bandCount, float* const* outBands);
}
