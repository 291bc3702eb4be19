#pragma once

#include "CVxMakeupEffectLayer.h"
#include "CVxMaterialInfoFile.h"
#include "VxStringHash.h"

#include <map>
#include <memory>
#include <unordered_map>

// "effect3D": a 3D scene of the package drawn over the face by "storyboard3d", with material files
// that override its models' materials.
class CVxMakeupEffectLayer3D : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayer3D(CVxMakeupDescriptionEffect* effect);
    ~CVxMakeupEffectLayer3D() override;

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return m_source.isEmpty(); }
    bool isNeutral() const override { return false; }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    struct SMaterialEntry {
        CVxString id;
        CVxString source;
    };

    const CVxString& source() const { return m_source; }
    // By material id, the first of an id.
    const std::map<CVxString, SMaterialEntry>& materialTable() const { return m_materialTable; }
    // By the complete base name of the material id; only files that hold a material.
    const std::unordered_map<CVxString, std::unique_ptr<CVxMaterialInfoFile>>& materials() const
    {
        return m_materials;
    }

private:
    void readMaterialTable(CVxXmlStreamReader& reader);
    void loadMaterials();

    CVxString m_source;
    std::map<CVxString, SMaterialEntry> m_materialTable;
    std::unordered_map<CVxString, std::unique_ptr<CVxMaterialInfoFile>> m_materials;
};
