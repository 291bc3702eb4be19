#pragma once

#include "CVxProjTransition.h"

// A video track's transition, made from a built-in effect name or from a transition package.
class CVxProjVideoTransition : public CVxProjTransition {
public:
    // origin: 0 default, 1 set by the user, 2 set by the theme.
    CVxProjVideoTransition(CVxProjTrack* track, bool packaged, std::int32_t origin, std::int32_t sourceClipIndex,
        CVxAppFxInstance* instance, IVxProjContextResources* resources);

    bool isPackaged() const { return m_packaged; }
    std::int32_t origin() const { return m_origin; }
    const CVxString& packageId() const { return m_packageId; }
    void setPackageId(const CVxString& id) { m_packageId = id; }

protected:
    ~CVxProjVideoTransition() override = default;

private:
    const bool m_packaged;
    const std::int32_t m_origin;
    CVxString m_packageId;
};
