#include "CVxFFMpegFileWriterFactory_p.h"

#include "CVxFFMpegFileWriter_p.h"
#include "CVxFFMpegVideoEncoderAMF_p.h"
#include "CVxFFMpegVideoEncoderNVENC_p.h"
#include "CVxFFMpegVideoEncoderQSV_p.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxHardwareVideoEncoders.h"

#include <mutex>

namespace {

std::mutex& makersLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<std::vector<VxVideoEncoderMaker>>& replacedMakers()
{
    static std::optional<std::vector<VxVideoEncoderMaker>> makers;
    return makers;
}

std::vector<VxVideoEncoderMaker> currentHardwareVideoEncoderMakers()
{
    {
        const std::lock_guard<std::mutex> hold(makersLock());
        if (replacedMakers())
            return *replacedMakers();
    }
    return VxHardwareVideoEncoderMakers();
}

CVxComPtr<IVxVideoEffectResourceManager> heldManager(IVxVideoEffectResourceManager* manager)
{
    if (manager)
        manager->AddRef();
    return CVxComPtr<IVxVideoEffectResourceManager>(manager);
}

} // namespace

std::vector<VxVideoEncoderMaker> VxHardwareVideoEncoderMakers(std::shared_ptr<IVxHardwareEncoderRuntime> runtime)
{
    if (!runtime)
        runtime = VxSystemHardwareEncoderRuntime();
    return {
        [runtime](
            CVxFFMpegFileWriter* writer) { return std::make_unique<CVxFFMpegVideoEncoderNVENC>(writer, runtime); },
        [runtime](CVxFFMpegFileWriter* writer) { return std::make_unique<CVxFFMpegVideoEncoderAMF>(writer, runtime); },
        [runtime](CVxFFMpegFileWriter* writer) { return std::make_unique<CVxFFMpegVideoEncoderQSV>(writer, runtime); },
    };
}

bool VxHasHardwareVideoEncoder()
{
    for (const VxVideoEncoderMaker& make : currentHardwareVideoEncoderMakers()) {
        // A kind's check needs no writer.
        const std::unique_ptr<CVxFFMpegVideoEncoder> encoder = make(nullptr);
        if (encoder && encoder->IsAvailable())
            return true;
    }
    return false;
}

void VxReplaceHardwareVideoEncoderMakers(std::vector<VxVideoEncoderMaker> makers)
{
    const std::lock_guard<std::mutex> hold(makersLock());
    replacedMakers() = std::move(makers);
}

void VxResetHardwareVideoEncoderMakers()
{
    const std::lock_guard<std::mutex> hold(makersLock());
    replacedMakers().reset();
}

CVxFFMpegFileWriterFactory::CVxFFMpegFileWriterFactory(
    IVxVideoEffectResourceManager* resourceManager, std::vector<VxVideoEncoderMaker> hardwareEncoders)
    : m_resourceManager(heldManager(resourceManager))
    , m_hardwareEncoders(std::move(hardwareEncoders))
{
}

CVxFFMpegFileWriterFactory::CVxFFMpegFileWriterFactory(IVxVideoEffectResourceManager* resourceManager)
    : m_resourceManager(heldManager(resourceManager))
{
}

CVxFFMpegFileWriterFactory::~CVxFFMpegFileWriterFactory() = default;

std::vector<VxVideoEncoderMaker> CVxFFMpegFileWriterFactory::hardwareEncoders() const
{
    return m_hardwareEncoders ? *m_hardwareEncoders : currentHardwareVideoEncoderMakers();
}

VxResult CVxFFMpegFileWriterFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAVFileWriterFactory))
        return VxGetInterface(static_cast<IVxAVFileWriterFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxFFMpegFileWriterFactory::CreateWriter(
    const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxFFMpegFileWriter> writer(new CVxFFMpegFileWriter(this, settings, flags));
    if (!writer->allocateContainer(path))
        return VxResultFailure;
    writer->AddRef();
    *out = writer.get();
    return VxResultSuccess;
}

void CVxFFMpegFileWriterFactory::SetWriterCallback(IVxAVFileWriterCallback*) { }

VxResult VxCreateFFMpegFileWriterFactory(IVxVideoEffectResourceManager* resourceManager, IVxAVFileWriterFactory** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxFFMpegFileWriterFactory(resourceManager);
    return VxResultSuccess;
}
