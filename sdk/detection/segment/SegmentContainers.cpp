/*
 * Admits a buffer as a bundle or a network container in two stages: the cheap root test, then the
 * full flatbuffers verifier. The root is fetched only after both pass. The returned table points
 * into the caller's buffer, which must outlive it.
 */
#include "SegmentContainers_p.h"

#include "SegmentBundle_generated.h"
#include "SegmentNetwork_generated.h"
#include "VxcContainerRoot.h"

const VxcSegment::SegmentBundle* VxcAcceptSegmentBundle(const std::uint8_t* data, std::size_t size)
{
    if (!VxcHasPlausibleRoot(data, size))
        return nullptr;
    flatbuffers::Verifier verifier = VxcContainerVerifier(data, size);
    return VxcSegment::VerifySegmentBundleBuffer(verifier) ? VxcSegment::GetSegmentBundle(data) : nullptr;
}

const VxcSegment::SegmentNetwork* VxcAcceptSegmentNetwork(const std::uint8_t* data, std::size_t size)
{
    if (!VxcHasPlausibleRoot(data, size))
        return nullptr;
    flatbuffers::Verifier verifier = VxcContainerVerifier(data, size);
    return VxcSegment::VerifySegmentNetworkBuffer(verifier) ? VxcSegment::GetSegmentNetwork(data) : nullptr;
}
