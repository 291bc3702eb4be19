#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxWarpEffectContext.h"

#include <mutex>
#include <unordered_map>

// The state that one use of a face warp keeps from render to render: the control points of each
// warp type and variant, and what the effect last took from its parameters. The table is guarded by
// the lock, which drivers on other threads take through IVxWarpEffectContext; the remaining fields
// belong to the rendering thread.
class CVxWarpEffectContext : public CVxBaseEffectContext, public IVxWarpEffectContext {
public:
    using VariantPoints = std::unordered_map<std::int32_t, VxWarpControlPoints>;

    explicit CVxWarpEffectContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxWarpEffectContext, then the base context's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void ReloadDescriptionFile(const CVxString& path, std::int32_t warpType) override;
    void ResetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType) override;
    void LoadDescriptionFile(const CVxString& path, std::int32_t warpType, std::int32_t variant) override;
    void SetWarpPoints(const VxWarpControlPoints& points, std::int32_t warpType, std::int32_t variant) override;
    void RemoveWarpPoints(std::int32_t warpType, std::int32_t variant) override;

    // Empties the table and reads the file afresh, past the cache, as variant 0 of warpType.
    void LoadDescriptionFileUncached(const CVxString& path, std::int32_t warpType);
    // Empties the table; for the rendering thread, which alone refills it between frames.
    void ClearWarpPoints();

    // Held by the control-point computation for its whole run.
    std::mutex& Lock() { return m_mutex; }
    // The points of the variant, null when it has none; the caller holds the lock.
    const VxWarpControlPoints* FindWarpPoints(std::int32_t warpType, std::int32_t variant) const;
    // Whether the warp type has an entry at all (a removed variant leaves it); the caller holds the lock.
    bool HasWarpType(std::int32_t warpType) const;

    // The layout of the points; the caller holds the lock.
    std::int32_t LandmarksType() const;
    // Takes the lock.
    void SetLandmarksType(std::int32_t type);

    // Rendering-thread state of the effect's parameter handling.
    std::int32_t flags = 0;
    bool builtInLoaded = false;
    CVxString descriptionPath;
    std::unordered_map<std::int32_t, CVxString> customPaths;

private:
    ~CVxWarpEffectContext() override;

    // Stores a read description's points as the variant and takes its layout; the caller holds the lock.
    void storeDescription(const SVxWarpDescription& description, std::int32_t warpType, std::int32_t variant);

    std::mutex m_mutex;
    std::unordered_map<std::int32_t, VariantPoints> m_table;
    std::int32_t m_landmarksType = 0;
};
