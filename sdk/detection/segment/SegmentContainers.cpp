#include "SegmentContainers_p.h"

#include "SegmentBundle_generated.h"
#include "SegmentNetwork_generated.h"

namespace {

bool hasPlausibleRoot(const std::uint8_t* data, std::size_t size)
{
    if (!data || size <= 4)
        return false;
    const std::uint32_t root = flatbuffers::ReadScalar<std::uint32_t>(data);
    return root != 0 && root < 0x80000000u && root <= size - 1;
}

flatbuffers::Verifier segmentVerifier(const std::uint8_t* data, std::size_t size)
{
    return flatbuffers::Verifier(data, size, 64, 1000000, true);
}

} // namespace

const VxcSegment::SegmentBundle* VxcAcceptSegmentBundle(const std::uint8_t* data, std::size_t size)
{
    if (!hasPlausibleRoot(data, size))
        return nullptr;
    flatbuffers::Verifier verifier = segmentVerifier(data, size);
    return VxcSegment::VerifySegmentBundleBuffer(verifier) ? VxcSegment::GetSegmentBundle(data) : nullptr;
}

const VxcSegment::SegmentNetwork* VxcAcceptSegmentNetwork(const std::uint8_t* data, std::size_t size)
{
    if (!hasPlausibleRoot(data, size))
        return nullptr;
    flatbuffers::Verifier verifier = segmentVerifier(data, size);
    return VxcSegment::VerifySegmentNetworkBuffer(verifier) ? VxcSegment::GetSegmentNetwork(data) : nullptr;
}
