#pragma once

#include "CVxMakeupEffectLayer.h"
#include "VxMaterialTable.h"

// "effect3D": a 3D scene of the package drawn over the face by "storyboard3d", with material files
// that override its models' materials.
class CVxMakeupEffectLayer3D : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayer3D(CVxMakeupDescriptionEffect* effect);
    ~CVxMakeupEffectLayer3D() override;

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return source().isEmpty(); }
    bool isNeutral() const override { return false; }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    const VxMaterialTable& materialTable() const { return m_materialTable; }
    // Only files inside the package that hold a material.
    const VxMaterialFiles& materials() const { return m_materials; }

private:
    VxMaterialTable m_materialTable;
    VxMaterialFiles m_materials;
};
