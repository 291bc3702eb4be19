#pragma once

#include "CVxFFMpegVideoEncoder_p.h"
#include "CVxLightUnknown.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxVideoEffectResourceManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IVxHardwareEncoderRuntime;

// Makes an unopened encoder of one hardware kind for a writer.
using VxVideoEncoderMaker = std::function<std::unique_ptr<CVxFFMpegVideoEncoder>(CVxFFMpegFileWriter* writer)>;

// The hardware encoder kinds a writer checks before the software encoder, in the order NVENC, AMF,
// Quick Sync, over the runtime (the system's unless given).
std::vector<VxVideoEncoderMaker> VxHardwareVideoEncoderMakers(std::shared_ptr<IVxHardwareEncoderRuntime> runtime = {});

// The hardware encoder kinds of the writers that the factories of VxCreateFFMpegFileWriterFactory
// make from now on: the system's unless replaced. Tests stand kinds of their own in (an empty list
// makes hardware encoders absent) and reset them after. Any thread.
void VxReplaceHardwareVideoEncoderMakers(std::vector<VxVideoEncoderMaker> makers);
void VxResetHardwareVideoEncoderMakers();

// Makes CVxFFMpegFileWriter objects. Threads: the writer thread of its caller; writers made one
// after another there may share it. The count is atomic.
class CVxFFMpegFileWriterFactory : public CVxLightUnknown, public IVxAVFileWriterFactory {
public:
    CVxFFMpegFileWriterFactory(
        IVxVideoEffectResourceManager* resourceManager, std::vector<VxVideoEncoderMaker> hardwareEncoders);
    // Without hardware encoders of its own: each writer gets the process's (see below) when made.
    explicit CVxFFMpegFileWriterFactory(IVxVideoEffectResourceManager* resourceManager);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult CreateWriter(
        const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out) override;
    // The writers are synchronous and never call a callback, so none is kept.
    void SetWriterCallback(IVxAVFileWriterCallback* callback) override;

    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }
    std::vector<VxVideoEncoderMaker> hardwareEncoders() const;

private:
    ~CVxFFMpegFileWriterFactory() override;

    const CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    const std::optional<std::vector<VxVideoEncoderMaker>> m_hardwareEncoders;
};
