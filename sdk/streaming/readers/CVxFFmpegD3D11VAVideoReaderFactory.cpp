/*
 * Checks whether the system's decode device could take a file, from the codec and picture size in
 * the supplied file info. createReader validates its arguments, then under one lock makes the
 * device if needed and matches the codec's profile names against those the device offers. It hands
 * out no reader: a file the device can decode and one it cannot both end in VxResultNotPossible
 * and differ only in the logged warning.
 */
#include "CVxFFmpegD3D11VAVideoReaderFactory_p.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <utility>

namespace {

// These names are compared as whole strings with the ones the device reports, so their spelling
// matters. Their order does not, as the search follows the device's list.
const char* const kH264Profiles[]
    = { "DXVA2_ModeH264_A", "DXVA2_ModeH264_B", "DXVA2_ModeH264_C", "DXVA2_ModeH264_D", "DXVA2_ModeH264_E",
          "DXVA2_ModeH264_F", "DXVA_ModeH264_VLD_WithFMOASO_NoFGT", "DXVA_ModeH264_VLD_Stereo_Progressive_NoFGT",
          "DXVA_ModeH264_VLD_Stereo_NoFGT", "DXVA_ModeH264_VLD_Multiview_NoFGT" };
const char* const kHevcProfiles[] = { "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN", "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN10" };
const char* const kMpeg4Profiles[] = { "DXVA_ModeMPEG4pt2_VLD_Simple", "DXVA_ModeMPEG4pt2_VLD_AdvSimple_NoGMC",
    "DXVA_ModeMPEG4pt2_VLD_AdvSimple_GMC" };

struct SProfileSet {
    const char* const* names;
    std::size_t count;
};

// The profiles that decode a codec; none for the codecs hardware decoding does not take (VP9 among them).
SProfileSet profilesOf(int codecKind)
{
    switch (codecKind) {
    case VxVideoCodecH264:
        return { kH264Profiles, std::size(kH264Profiles) };
    case VxVideoCodecHevc:
    case VxVideoCodecHevcHev1:
        return { kHevcProfiles, std::size(kHevcProfiles) };
    case VxVideoCodecMpeg4:
        return { kMpeg4Profiles, std::size(kMpeg4Profiles) };
    default:
        // An empty range matches no profile, so canDecode refuses the codec without a special
        // case.
        return { nullptr, 0 };
    }
}

} // namespace

CVxFFmpegD3D11VAVideoReaderFactory::CVxFFmpegD3D11VAVideoReaderFactory(IUnknown* resourceManager,
    IUnknown* gpuFrameAllocator, CVxInterruptionRefObject* interrupt, VxHardwareDecodeDeviceCreator createDevice)
    : m_resourceManager(resourceManager)
    , m_gpuFrameAllocator(gpuFrameAllocator)
    , m_interrupt(interrupt)
    , m_createDevice(std::move(createDevice))
{
    // Used without a null check, so the resource manager must be given;
    // CreateFFmpegD3D11VAVideoReaderFactory checks it. The other two objects are optional.
    m_resourceManager->AddRef();
    if (gpuFrameAllocator)
        gpuFrameAllocator->AddRef();
    if (interrupt)
        interrupt->addRef();
}

CVxFFmpegD3D11VAVideoReaderFactory::~CVxFFmpegD3D11VAVideoReaderFactory() = default;

VxResult CVxFFmpegD3D11VAVideoReaderFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
        return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

// Call with m_deviceLock held. A failed creation leaves m_device null, so the next createReader
// tries again.
bool CVxFFmpegD3D11VAVideoReaderFactory::ensureDevice()
{
    if (!m_device)
        m_device = m_createDevice();
    return m_device != nullptr;
}

// The first profile the device lists for the codec must have a configuration for the size, in NV12
// or else in P010.
bool CVxFFmpegD3D11VAVideoReaderFactory::canDecode(const SVxVideoStreamInfo& video)
{
    const SProfileSet wanted = profilesOf(video.codecType);
    const std::vector<std::string> offered = m_device->decoderProfiles();
    // Later matches are not tried: if the device lists MAIN10 before MAIN, an HEVC file is judged
    // by MAIN10 alone.
    const auto found = std::find_if(offered.begin(), offered.end(), [&](const std::string& profile) {
        return std::find(wanted.names, wanted.names + wanted.count, profile) != wanted.names + wanted.count;
    });
    if (found == offered.end())
        return false;
    // One configuration in either format is enough: none for NV12 and two for P010 accepts the
    // size.
    for (EVxDecodeSurfaceFormat format : { EVxDecodeSurfaceFormat::NV12, EVxDecodeSurfaceFormat::P010 }) {
        if (m_device->decoderConfigCount(*found, video.width, video.height, format) > 0)
            return true;
    }
    return false;
}

VxResult CVxFFmpegD3D11VAVideoReaderFactory::createReader(
    const CVxString&, const CVxSettingsMap&, int, const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    // *out is already null here, so this refusal and those below leave no stale pointer with the
    // caller.
    if (!fileInfo)
        return VxResultInvalidArgument;
    // Held to the end of the call: two first callers cannot both create a device, and the queries
    // to the device run one at a time.
    const std::lock_guard<std::mutex> lock(m_deviceLock);
    if (!ensureDevice()) {
        CVxMessageLogger().error("EnsureD3D11Device() failed.");
        return static_cast<VxResult>(0x86666FFFu);
    }
    if (!canDecode(fileInfo->videoStreamInfo)) {
        CVxMessageLogger().warning(
            "Current hardware device can't decode this file, we will try to use software codec.");
        return VxResultNotPossible;
    }
    // No platform of this build has a hardware decode path behind its device.
    CVxMessageLogger().warning("Hardware decoding is not available, we will try to use software codec.");
    return VxResultNotPossible;
}

VxResult CreateFFmpegD3D11VAVideoReaderFactory(IUnknown* resourceManager, IUnknown* gpuFrameAllocator, int,
    CVxInterruptionRefObject* interrupt, IVxVideoFileReaderFactory** out)
{
    // A null resource manager is refused before *out is written, so the caller's pointer keeps its
    // old value in that case.
    if (!resourceManager || !out)
        return VxResultNullPointer;
    *out = new CVxFFmpegD3D11VAVideoReaderFactory(
        resourceManager, gpuFrameAllocator, interrupt, VxCreateHardwareDecodeDevice);
    return VxResultSuccess;
}
