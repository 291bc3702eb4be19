#pragma once

#include "IVxStreamingComponentFactory.h"

// The factory of the engine's real components, the one the streaming context gives the engines
// it makes.
class CVxStreamingComponentFactory : public IVxStreamingComponentFactory {
public:
    std::unique_ptr<IVxEngineVideoSource> createVideoSource(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<CVxStreamingComponent> createAudioSource(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineOutput> createOutput(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::shared_ptr<const SVxAudioDeviceInfo> defaultAudioOutputDevice() override;
    // The emulated camera's.
    VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceFactory** out) override;
};
