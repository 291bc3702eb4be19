/*
 * Passes the streaming context's requests for Qt live windows on to the code that serves them: one
 * call makes a container, one a frame synchroniser that takes over the GPU parameters, and one
 * detaches the live window widgets from the context.
 */
#include "CVxQtLiveWindowFactory.h"

#include "CVxLiveWindowContainerQt.h"
#include "CVxVideoFrameSynchronizerQELA.h"
#include "VxLiveWindowWidgetRegistry.h"

std::unique_ptr<IVxLiveWindowContainer> CVxQtLiveWindowFactory::createContainer(
    CVxStreamingContext* context, int mode, QWidget* widget)
{
    return VxCreateLiveWindowContainerQt(context, mode, widget);
}

std::unique_ptr<CVxObject> CVxQtLiveWindowFactory::createFrameSynchronizer(
    CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CVxVideoFrameSynchronizerQELA>(context, std::move(gpu));
}

void CVxQtLiveWindowFactory::releaseFramesOf(CVxStreamingContext* context)
{
    detachLiveWindowWidgetsFrom(context);
}
