/*
 * Maps a slot number to the built-in description used when the slot's path is empty.
 */
#include "VxFaceMeshSlots_p.h"

#include "VxWarpSlotParamIds_p.h"

namespace {

// The position is the slot number, not the type number a description carries: "chinLength" is slot
// 8 here but type 6 in the reader. Reordering rows would give slots the wrong file.
const char* const kDefaultFiles[kVxWarpSlotCount] = {
    ":/internal/eyeSize.xml",
    ":/internal/eyeCornerStretch.xml",
    ":/internal/faceWidth.xml",
    ":/internal/faceLength.xml",
    nullptr, // forehead height
    nullptr, // hairline height
    ":/internal/malarWidth.xml",
    ":/internal/jawWidth.xml",
    ":/internal/chinLength.xml",
    nullptr, // eyebrow width
    ":/internal/eyeDistance.xml",
    ":/internal/noseLength.xml",
    ":/internal/noseWidth.xml",
    ":/internal/mouthSize.xml",
    nullptr, // mouth width
    ":/internal/mouthCornerLift.xml",
    ":/internal/faceSize.xml",
    ":/internal/templeWidth.xml",
    nullptr, // head size
    ":/internal/eyeAngle.xml",
    ":/internal/noseBridgeWidth.xml",
    ":/internal/philtrumLength.xml",
};

} // namespace

// A slot out of range gives null, just like one without a file.
const char* VxFaceMeshSlotDefaultFile(int slot)
{
    return slot >= 0 && slot < kVxWarpSlotCount ? kDefaultFiles[slot] : nullptr;
}
