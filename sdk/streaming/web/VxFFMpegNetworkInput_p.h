#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

extern "C" {
#include <libavformat/avio.h>
}

class CVxWebReaderManager;
struct AVDictionary;

// When FFmpeg reaches the network itself: certificates are verified (against caFile when one is
// given, else the system's) and no read or write waits longer than kFFMpegNetworkTimeoutUs. Callers
// that can be stopped also give FFmpeg an interrupt callback.

constexpr long long kFFMpegNetworkTimeoutUs = 15000000;

// True for the paths FFmpeg would open over the network: "http://" and "https://" addresses.
bool VxIsHttpPath(const CVxString& path);
// The address as FFmpeg takes it, percent-encoded where a URL may not hold a character.
CVxByteArray VxFFMpegUrlOf(const CVxString& path);
// Adds the options above to *options, which the caller frees.
void VxSetFFMpegNetworkOptions(AVDictionary** options, const CVxString& caFile);
// FFmpeg's interrupt callback that ends a blocked call while the manager aborts its waits (the
// engine stops its sources).
AVIOInterruptCB VxWebReaderInterruptCallback(CVxWebReaderManager* manager);
