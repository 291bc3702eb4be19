#pragma once

#include "CQelTexture.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <list>
#include <unordered_map>

class IVxVideoEffectResourceManager;

// A colour table ready to draw: a ".zvlut" cube (its N^2 x N texture, the shaper texture and
// whether its levels are even) or a LUT image (its texture and tiles per side).
struct SVxLutTable {
    CVxRefPtr<CQelTexture> table;
    CVxRefPtr<CQelTexture> shaper;
    std::uint32_t levels = 0;
    bool uniformLevels = false;
    bool image = false;
    std::uint32_t tiles = 0;
};

// The tables of the 16 most recently used paths, so that switching between a few LUTs reads no
// file. Keyed by the path alone: a file changed under the same path keeps its old table while it
// stays. A path that fails to load is not kept and is tried again on the next call.
//
// Belongs to one effect and lives on its rendering thread with the QELA context current.
class CVxLutTableCache {
public:
    static constexpr std::size_t kLimit = 16;

    // The path's table, loaded on a miss (".png" in any letter case as a LUT image, anything else
    // as a ".zvlut" file); null when there is none.
    const SVxLutTable* Find(const CVxString& path, IVxVideoEffectResourceManager* manager);
    void Clear();
    std::size_t count() const { return m_recency.size(); }

private:
    using Recency = std::list<std::pair<CVxString, SVxLutTable>>;

    void Insert(const CVxString& path, SVxLutTable table);

    // Most recently used first.
    Recency m_recency;
    std::unordered_map<CVxString, Recency::iterator> m_index;
};

// The table of a ".zvlut" file or of a LUT image file, made in the current context; false when the
// file holds no 3D table or no image whose width is a whole cube, or a texture cannot be made.
bool VxLoadLutCube(const CVxString& path, SVxLutTable* table);
bool VxLoadLutImage(const CVxString& path, IVxVideoEffectResourceManager* manager, SVxLutTable* table);
