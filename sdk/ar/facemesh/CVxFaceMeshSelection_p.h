#pragma once

#include <memory>

class CVxFaceMeshContext;
class CVxFaceMeshModel;
class CVxFaceMeshObjectStore;
class IVxEffectSettings;

// Which description a face mesh render draws, by "Use Type" (800): "Internal" sums the 22 slots'
// descriptions weighted by their strengths into the selection's own model, "External" draws one
// file (100, uncached with 300), "Test" one text (200). Owns the store the effect's contexts share.
//
// Used by the rendering thread of its effect.
class CVxFaceMeshSelection {
public:
    CVxFaceMeshSelection();
    ~CVxFaceMeshSelection();

    // True when the settings cannot move a point: no use type, "Internal" with every strength
    // within 1e-12 of zero, "External" without a path, "Test" without text.
    static bool SelectsNothing(IVxEffectSettings* settings);
    // The description to draw, or null.
    CVxFaceMeshModel* Resolve(IVxEffectSettings* settings, CVxFaceMeshContext* context);

    const std::shared_ptr<CVxFaceMeshObjectStore>& store() const { return m_store; }

private:
    CVxFaceMeshModel* Combine(IVxEffectSettings* settings, CVxFaceMeshContext* context);

    std::shared_ptr<CVxFaceMeshObjectStore> m_store;
    std::unique_ptr<CVxFaceMeshModel> m_combined;
};
