#pragma once

#include "CQelDevice.h"
#include "SQelOglContextInitParams.h"
#include "SVxEngineGpuInfo.h"

#include <memory>

// What the engine is made with: the rendering device and the parameters of the worker contexts of
// the video source, the video processor and the file writer, all made on the GUI thread.
struct SVxEngineGpuSetup {
    // The device, then the three OpenGL contexts, the processor's and the writer's sharing the
    // source's; false, after the error is logged, when one cannot be made.
    bool createDeviceAndContexts();
    // The video source's context shares with Qt's global share context when there is one.
    std::unique_ptr<SQelOglContextInitParams> makeParams(CVxOpenGLContext* shareWith, const char* failure) const;
    // A rendering context on the video source's parameters tells what the GPU is; the defaults stay
    // when none can be made.
    SVxEngineGpuInfo queryDeviceInfo() const;

    CVxRefPtr<CQelDevice> device;
    std::unique_ptr<SQelOglContextInitParams> videoSource;
    std::unique_ptr<SQelOglContextInitParams> videoProcessor;
    std::unique_ptr<SQelOglContextInitParams> fileWriter;
};
