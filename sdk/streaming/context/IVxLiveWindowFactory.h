#pragma once

#include "IVxLiveWindowContainer.h"
#include "SQelOglContextInitParams.h"

#include <memory>

class CVxObject;
class CVxStreamingContext;

// What the streaming context asks of the library of the live windows, which sits above it and
// installs its factory when it starts. Until one is installed no live window can be connected.
//
// Threads: called on the GUI thread.
class IVxLiveWindowFactory {
public:
    virtual ~IVxLiveWindowFactory() = default;

    // A container in the mode for the widget; null for a null widget or when none can be made.
    virtual std::unique_ptr<IVxLiveWindowContainer> createContainer(
        CVxStreamingContext* context, int mode, QWidget* widget)
        = 0;
    // The object that hands frames from the containers to their widgets, over the GPU parameters,
    // whose OpenGL context already lives on the thread the context then moves the object to.
    virtual std::unique_ptr<CVxObject> createFrameSynchronizer(
        CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> gpu)
        = 0;
    // Every live window widget of the process lets go of the frame it shows when the frame came
    // from the context.
    virtual void releaseFramesOf(CVxStreamingContext* context) = 0;
};

// Replaces the process's factory (null removes it). Safe on any thread.
void VxInstallLiveWindowFactory(std::shared_ptr<IVxLiveWindowFactory> factory);
// The installed factory, or null.
std::shared_ptr<IVxLiveWindowFactory> VxLiveWindowFactory();
