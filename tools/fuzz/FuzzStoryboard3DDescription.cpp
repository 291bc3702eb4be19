// Reads arbitrary bytes as a "storyboard3d" document through a scene store and evaluates the scene
// once. Whatever it holds, the description keeps at most three lights, a view camera of its own,
// and every object gets a world matrix without running out of stack.
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    static CVxStoryboard3DSceneStore store;
    CVxXmlStreamReader reader(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    const std::unique_ptr<CVxStoryboard3DSceneDescription> description = store.ReadDescription(reader, 2000);
    if (!description)
        return 0;
    if (description->lights().size() > 3)
        std::abort();
    const CVxStoryboard3DCamera* camera = description->viewCamera();
    if (camera && description->FindObject(camera->id()) != camera)
        std::abort();
    description->Evaluate(500, 16.0 / 9.0, nullptr);
    for (const auto& entry : description->objects()) {
        if (!entry.second->evaluated())
            std::abort();
    }
    return 0;
}
