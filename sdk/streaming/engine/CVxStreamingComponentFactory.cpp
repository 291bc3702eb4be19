#include "CVxStreamingComponentFactory.h"

#include "CVxAbstractAudioOutputDeviceInfo.h"
#include "CVxEmulatedCaptureDeviceFactory.h"
#include "CVxEngineOutputOwner_p.h"
#include "CVxStreamingAudioSource_p.h"
#include "CVxStreamingFileWriter.h"
#include "CVxStreamingOutput.h"
#include "CVxStreamingVideoProcessor.h"
#include "CVxStreamingVideoSource_p.h"
#include "VxCreateFFMpegFileWriterFactory.h"

// A component not made here leaves the engine without it (see IVxStreamingComponentFactory).

std::unique_ptr<IVxEngineVideoSource> CVxStreamingComponentFactory::createVideoSource(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxStreamingVideoSource>(engine, std::move(gpu));
}

std::unique_ptr<IVxEngineVideoProcessor> CVxStreamingComponentFactory::createVideoProcessor(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxStreamingVideoProcessor>(engine, std::move(gpu));
}

std::unique_ptr<CVxStreamingComponent> CVxStreamingComponentFactory::createAudioSource(CVxStreamingEngine* engine)
{
    return std::make_unique<CVxStreamingAudioSource>(engine);
}

std::unique_ptr<IVxEngineOutput> CVxStreamingComponentFactory::createOutput(CVxStreamingEngine* engine)
{
    return std::make_unique<CVxStreamingOutput>(std::make_unique<CVxEngineOutputOwner>(*engine));
}

std::unique_ptr<IVxEngineFileWriter> CVxStreamingComponentFactory::createFileWriter(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxStreamingFileWriter>(engine, std::move(gpu), VxCreateFFMpegFileWriterFactory);
}

std::shared_ptr<const SVxAudioDeviceInfo> CVxStreamingComponentFactory::defaultAudioOutputDevice()
{
    const CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> device = VxCreateAudioOutputDeviceInfo();
    std::vector<std::uint32_t> sizes;
    VxAudioOutputSupportedSampleSizes(device.get(), sizes);
    // A device that takes no sample size plays nothing.
    if (sizes.empty())
        return nullptr;
    const SVxAudioOutputFormat preferred = VxAudioOutputPreferredFormat(device.get());
    auto info = std::make_shared<SVxAudioDeviceInfo>();
    info->preferredFormat
        = { preferred.channelCount, preferred.bitsPerSample, preferred.sampleRate, preferred.sampleType };
    info->supportedSampleSizes.assign(sizes.begin(), sizes.end());
    return info;
}

VxResult CVxStreamingComponentFactory::createCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out)
{
    return VxCreateEmulatedCaptureDeviceFactory(manager, gpuAllocator, out);
}
