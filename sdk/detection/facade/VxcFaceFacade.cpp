#include "VxcFaceFacade.h"

#include "CVxFaceContextImpl.h"
#include "VxcEntryGuard_p.h"
#include "VxcFacadeError_p.h"
#include "VxcFaceModelLoader.h"
#include "VxcRotationCode.h"

#include <memory>

namespace {

constexpr int kFaceCreateFailure = 15;
constexpr int kFaceNotInit = -1;

template <typename Change> void changeFaceSettings(const char* entry, CVxFaceContextImpl** slot, Change change)
{
    VxcGuardEntry(entry, [&] {
        if (*slot)
            change(**slot);
    });
}

} // namespace

int VxcFaceCreate(CVxFaceContextImpl** slot, const char* modelPath, const SVxcFaceConfig* config)
{
    return VxcGuardEntry("VxcFaceCreate", kFaceCreateFailure, [&] {
        // The new context is made first: a failure keeps the slot's context, and a success destroys
        // it rather than leaking it with its threads.
        if (!config)
            return kFaceCreateFailure;
        auto context = std::make_unique<CVxFaceContextImpl>();
        const int code = loadFaceModel(context.get(), modelPath, *config);
        if (code != 0)
            return code;
        delete *slot;
        *slot = context.release();
        return 0;
    });
}

void VxcFaceDestroy(CVxFaceContextImpl** slot)
{
    VxcGuardEntry("VxcFaceDestroy", [&] {
        delete *slot;
        *slot = nullptr;
    });
}

int VxcFaceDetect(CVxFaceContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, std::vector<SVxcFaceResult>* results)
{
    return VxcGuardEntry("VxcFaceDetect", kFaceNotInit, [&] {
        if (!*slot) {
            VxcLogFacadeError("not init error.");
            return kFaceNotInit;
        }
        return (*slot)->detectFaces(
            *image, width, height, pixelFormat, VxcDegreesOfRotationCode(rotationCode), results);
    });
}

void VxcFaceSetMaxFaceCount(CVxFaceContextImpl** slot, int value)
{
    changeFaceSettings("VxcFaceSetMaxFaceCount", slot,
        [value](CVxFaceContextImpl& context) { context.maxFaceCount = value < 0 ? 1 : value; });
}

void VxcFaceSetIdleDetectInterval(CVxFaceContextImpl** slot, int value)
{
    changeFaceSettings("VxcFaceSetIdleDetectInterval", slot, [value](CVxFaceContextImpl& context) {
        context.idleDetectInterval = value < 0 ? 8u : static_cast<unsigned>(value);
    });
}

void VxcFaceSetRedetectInterval(CVxFaceContextImpl** slot, int value)
{
    changeFaceSettings("VxcFaceSetRedetectInterval", slot, [value](CVxFaceContextImpl& context) {
        context.redetectInterval = value < 0 ? 24u : static_cast<unsigned>(value);
    });
}

void VxcFaceSetScoreThreshold(CVxFaceContextImpl** slot, float value)
{
    changeFaceSettings("VxcFaceSetScoreThreshold", slot, [value](CVxFaceContextImpl& context) {
        // Generation-2 models come with their own threshold.
        if (context.modelVersion.major >= 2)
            return;
        context.scoreThreshold = value < 0.0f || !(value < 1.0f) ? 0.9f : value;
    });
}

void VxcFaceSetMirror(CVxFaceContextImpl** slot, bool value)
{
    changeFaceSettings("VxcFaceSetMirror", slot, [value](CVxFaceContextImpl& context) { context.mirrored = value; });
}

void VxcFaceSetForgetFaces(CVxFaceContextImpl** slot, bool value)
{
    changeFaceSettings(
        "VxcFaceSetForgetFaces", slot, [value](CVxFaceContextImpl& context) { context.forgetFaces = value; });
}
