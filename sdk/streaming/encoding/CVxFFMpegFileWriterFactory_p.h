#pragma once

#include "CVxFFMpegVideoEncoder_p.h"
#include "CVxLightUnknown.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxVideoEffectResourceManager.h"

#include <functional>
#include <memory>
#include <vector>

class IVxHardwareEncoderRuntime;

// Makes an unopened encoder of one hardware kind for a writer.
using VxVideoEncoderMaker = std::function<std::unique_ptr<CVxFFMpegVideoEncoder>(CVxFFMpegFileWriter* writer)>;

// The hardware encoder kinds a writer checks before the software encoder, in the order NVENC, AMF,
// Quick Sync, over the runtime (the system's unless given).
std::vector<VxVideoEncoderMaker> VxHardwareVideoEncoderMakers(std::shared_ptr<IVxHardwareEncoderRuntime> runtime = {});

// Makes CVxFFMpegFileWriter objects. Threads: the writer thread of its caller; writers made one
// after another there may share it. The count is atomic.
class CVxFFMpegFileWriterFactory : public CVxLightUnknown, public IVxAVFileWriterFactory {
public:
    CVxFFMpegFileWriterFactory(
        IVxVideoEffectResourceManager* resourceManager, std::vector<VxVideoEncoderMaker> hardwareEncoders);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult CreateWriter(
        const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out) override;
    // The writers are synchronous and never call a callback, so none is kept.
    void SetWriterCallback(IVxAVFileWriterCallback* callback) override;

    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }
    const std::vector<VxVideoEncoderMaker>& hardwareEncoders() const { return m_hardwareEncoders; }

private:
    ~CVxFFMpegFileWriterFactory() override;

    const CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    const std::vector<VxVideoEncoderMaker> m_hardwareEncoders;
};
