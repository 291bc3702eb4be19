#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "CVxVector4D.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// One material setting of a 3D scene; the 3D storyboard gives its texts and numbers their meaning.
struct SVxStoryboard3DMaterial {
    std::array<CVxString, 5> texts;
    std::array<CVxVector4D, 4> vectors;
    std::vector<std::int32_t> values;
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
