#pragma once

#include "IVxEngineFileWriter.h"
#include "IVxEngineOutput.h"
#include "IVxEngineVideoProcessor.h"
#include "IVxEngineVideoSource.h"
#include "IVxVideoCaptureDeviceFactory.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SQelOglContextInitParams.h"
#include "VxAudioDeviceFormat.h"

#include <memory>

class CVxStreamingEngine;

// How the engine makes its components. Called on the GUI thread while the engine is constructed
// (the file writer at the first compile); the engine moves each component to its thread. A
// component takes its GPU parameters, whose OpenGL context already lives on the component's
// thread. A null component fails nothing here: the engine then has no such component.
class IVxStreamingComponentFactory {
public:
    virtual ~IVxStreamingComponentFactory() = default;

    virtual std::unique_ptr<IVxEngineVideoSource> createVideoSource(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
        = 0;
    virtual std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
        = 0;
    virtual std::unique_ptr<CVxStreamingComponent> createAudioSource(CVxStreamingEngine* engine) = 0;
    virtual std::unique_ptr<IVxEngineOutput> createOutput(CVxStreamingEngine* engine) = 0;
    virtual std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
        = 0;
    // The system's default sound output; null when it has none.
    virtual std::shared_ptr<const SVxAudioDeviceInfo> defaultAudioOutputDevice() = 0;
    // The capture devices of the video source, made on its thread over its GPU equipment (unlike
    // the rest, any thread may call it); one reference in *out.
    virtual VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager,
        IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out)
        = 0;
};
