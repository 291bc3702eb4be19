#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "CVxVector3D.h"
#include "VxStringHash.h"

#include <unordered_map>

// What is done to one bone of a 3D model: scale, then rotation (Euler angles in degrees), then
// translation.
struct SVxStoryboard3DBoneOp {
    CVxString boneName;
    CVxVector3D scale { 1, 1, 1 };
    CVxVector3D rotation;
    CVxVector3D translation;
};

// The bone operations of a 3D scene's model layers, by bone name. Steps between keyframes.
class CVxStoryboard3DBoneOpInfo final : public CVxFxArbitraryData {
public:
    using Operations = std::unordered_map<CVxString, SVxStoryboard3DBoneOp>;

    Operations& operations() { return m_operations; }
    const Operations& operations() const { return m_operations; }

private:
    Operations m_operations;
};
