#include "VxcHandFacade.h"

#include "CVxHandContextImpl.h"
#include "VxcEntryGuard_p.h"
#include "VxcFacadeError_p.h"

#include <memory>

namespace {

constexpr int kHandCreateFailure = 12;
constexpr int kHandEmptySlot = 1;

} // namespace

int VxcHandCreate(CVxHandContextImpl** slot, const char* modelPath, const SVxcHandConfig* config)
{
    return VxcGuardEntry("VxcHandCreate", kHandCreateFailure, [&] {
        // As for faces: the slot's context is replaced only by one that initialised.
        if (!config)
            return kHandCreateFailure;
        auto context = std::make_unique<CVxHandContextImpl>();
        const int code = context->init(modelPath, *config);
        if (code != 0)
            return code;
        delete *slot;
        *slot = context.release();
        return 0;
    });
}

void VxcHandDestroy(CVxHandContextImpl** slot)
{
    VxcGuardEntry("VxcHandDestroy", [&] {
        delete *slot;
        *slot = nullptr;
    });
}

int VxcHandDetect(CVxHandContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, std::vector<SVxcHandResult>* results)
{
    return VxcGuardEntry("VxcHandDetect", kHandEmptySlot, [&] {
        if (!*slot) {
            VxcLogFacadeError("impl nullptr");
            return kHandEmptySlot;
        }
        return (*slot)->detect(*image, width, height, pixelFormat, rotationCode, results);
    });
}

int VxcHandSetParam(CVxHandContextImpl** slot, int value)
{
    return VxcGuardEntry("VxcHandSetParam", kHandEmptySlot, [&] {
        if (!*slot) {
            VxcLogFacadeError("impl nullptr");
            return kHandEmptySlot;
        }
        return (*slot)->setParam(value);
    });
}
