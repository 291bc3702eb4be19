#pragma once

#include "CVxSharedObjectRegistry.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboardParamRegistry.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class CVxXmlStreamReader;

// What every context of one "storyboard3d" effect shares: the 3D parameter-set registry that
// descriptions are read against, the layer name maps, and the descriptions read from files, by
// path as given. Created and destroyed with its effect.
//
// Any thread may use it: the registry of descriptions has its own mutex, and the parameter-set
// registry and the name maps are complete when the store is built and only read afterwards, so
// that two contexts rendering on different threads may read descriptions at the same time.
class CVxStoryboard3DSceneStore {
public:
    CVxStoryboard3DSceneStore();
    CVxStoryboard3DSceneStore(const CVxStoryboard3DSceneStore&) = delete;
    CVxStoryboard3DSceneStore& operator=(const CVxStoryboard3DSceneStore&) = delete;

    CVxStoryboardParamRegistry* paramRegistry() { return &m_paramRegistry; }
    CVxSharedObjectRegistry<CVxStoryboard3DSceneDescription>& descriptions() { return m_descriptions; }

    // Names compare exactly; an unknown blending mode logs and gives 0, an unknown geometry type
    // logs and gives -1.
    std::int32_t GetBlendingMode(const CVxString& name) const;
    std::int32_t GetGeometryType(const CVxString& name) const;

    // The description at the first "storyboard3d" element of the document (elements before it are
    // skipped with their content); null when the document has none.
    std::unique_ptr<CVxStoryboard3DSceneDescription> ReadDescription(CVxXmlStreamReader& reader, double duration);
    // The description of the file, shared: acquired when the path is registered, else read and
    // added. One use for the caller to put back into descriptions(); null when the file cannot be
    // read or holds no description. A description another user added meanwhile is taken instead.
    // *unreadable (when given) tells a file that is missing or cannot be opened, worth trying again.
    CVxStoryboard3DSceneDescription* AcquireDescriptionFile(
        const CVxString& path, double duration, bool* unreadable = nullptr);

private:
    CVxStoryboardParamRegistry m_paramRegistry;
    std::unordered_map<CVxString, std::int32_t> m_blendingModes;
    std::unordered_map<CVxString, std::int32_t> m_geometryTypes;
    // Declared last, so that descriptions left over go before the registry they were read against.
    CVxSharedObjectRegistry<CVxStoryboard3DSceneDescription> m_descriptions;
};
