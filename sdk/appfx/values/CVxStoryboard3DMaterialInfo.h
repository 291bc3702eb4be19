#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "CVxVector4D.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

// One material setting of a 3D scene; the 3D storyboard gives its texts and colours their meaning.
struct SVxStoryboard3DMaterial {
    // The material's name, its diffuse texture, then three further texture paths.
    std::array<CVxString, 5> texts;
    // Diffuse, specular, ambient and emissive colours.
    std::array<CVxVector4D, 4> vectors;
    float shininess = 0;
    float reflectivity = 0;
    float opacity = 0;
};

// Material settings of a 3D scene by material name, each ordered by an index. Steps between
// keyframes.
class CVxStoryboard3DMaterialInfo final : public CVxFxArbitraryData {
public:
    using Materials = std::unordered_map<CVxString, std::map<std::int32_t, SVxStoryboard3DMaterial>>;

    Materials& materials() { return m_materials; }
    const Materials& materials() const { return m_materials; }

private:
    Materials m_materials;
};
