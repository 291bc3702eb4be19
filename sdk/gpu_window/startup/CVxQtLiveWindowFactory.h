#pragma once

#include "IVxLiveWindowFactory.h"

// The live windows of Qt widgets as the streaming context makes them: containers over live window
// widgets and the frame synchroniser over QELA.
class CVxQtLiveWindowFactory : public IVxLiveWindowFactory {
public:
    std::unique_ptr<IVxLiveWindowContainer> createContainer(
        CVxStreamingContext* context, int mode, QWidget* widget) override;
    std::unique_ptr<CVxObject> createFrameSynchronizer(
        CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    void releaseFramesOf(CVxStreamingContext* context) override;
};
