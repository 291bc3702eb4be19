#include "CVxStreamingComponentFactory.h"

#include "CVxStreamingFileWriter.h"
#include "VxCreateFFMpegFileWriterFactory.h"

// A component not made here leaves the engine without it (see IVxStreamingComponentFactory).

std::unique_ptr<IVxEngineVideoSource> CVxStreamingComponentFactory::createVideoSource(
    CVxStreamingEngine*, std::unique_ptr<SQelOglContextInitParams>)
{
    return nullptr;
}

std::unique_ptr<IVxEngineVideoProcessor> CVxStreamingComponentFactory::createVideoProcessor(
    CVxStreamingEngine*, std::unique_ptr<SQelOglContextInitParams>)
{
    return nullptr;
}

std::unique_ptr<CVxStreamingComponent> CVxStreamingComponentFactory::createAudioSource(CVxStreamingEngine*)
{
    return nullptr;
}

std::unique_ptr<IVxEngineOutput> CVxStreamingComponentFactory::createOutput(CVxStreamingEngine*)
{
    return nullptr;
}

std::unique_ptr<IVxEngineFileWriter> CVxStreamingComponentFactory::createFileWriter(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxStreamingFileWriter>(engine, std::move(gpu), VxCreateFFMpegFileWriterFactory);
}

std::shared_ptr<const SVxAudioDeviceInfo> CVxStreamingComponentFactory::defaultAudioOutputDevice()
{
    return nullptr;
}
