#include "VxThreadCounts.h"

#include <thread>

namespace {

constexpr int kNoThreadCountOverride = 0;

} // namespace

unsigned VxGetProcessorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

int VxGetDecoderThreadCount()
{
    return kNoThreadCountOverride;
}

int VxGetEncoderThreadCount()
{
    return kNoThreadCountOverride;
}
