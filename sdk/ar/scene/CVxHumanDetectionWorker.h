#pragma once

#include "CVxObject.h"

class CVxARScene;

// Lives on the scene's "Human Detector" thread and runs each detection posted to it, then
// replies. The scene outlives it: the scene's destructor deletes the worker on its thread and
// joins the thread first.
class CVxHumanDetectionWorker : public CVxObject {
public:
    explicit CVxHumanDetectionWorker(CVxARScene* scene);

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxARScene* const m_scene;
};
