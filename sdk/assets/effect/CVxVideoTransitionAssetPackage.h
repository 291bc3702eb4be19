#pragma once

#include "CVxAssetPackage.h"
#include "CVxStringList.h"

// A packaged video transition (type 1): a 2D wipe, a 3D transition or an effect graph, each with
// its description files per aspect ratio, and storyboard filters laid over it. Ownership and
// threads as for every package.
class CVxVideoTransitionAssetPackage : public CVxAssetPackage {
public:
    enum EKind { KindNone = -1, Kind2DWipe = 0, Kind3D = 1, KindGraph = 2 };

    CVxVideoTransitionAssetPackage(int status, const CVxUuid& uuid, const CVxString& id);

    // Own keys: "noBackground", "type" ("2D", "3D", "graph" in any case; another word gives no
    // kind) or without it "is3D", "filters" (names of files in the package; empty ones dropped,
    // one that leaves the package folder refuses the package with 10), "translation".
    int load(const CVxString& folder) override;

    bool noBackground() const { return m_noBackground; }
    int kind() const { return m_kind; }

    // The description files for a ratio, whether or not they exist, except that a missing wipe
    // overlay gives the empty path.
    CVxString wipeMaskFilePath(int ratio) const;
    CVxString wipeOverlayFilePath(int ratio) const;
    CVxString transition3DFilePath(int ratio) const;
    CVxString graphFilePath(int ratio) const;

    int filterCount() const { return int(m_filters.size()); }
    // folder/<filter name><suffix>.xml; empty for an index outside 0 to filterCount() - 1.
    CVxString filterFilePath(int index, int ratio) const;

private:
    int readOwnKeys(const CVxJsonObject& meta, const CVxString& metaPath);

    int m_kind = Kind2DWipe;
    bool m_noBackground = false;
    CVxStringList m_filters;
};
