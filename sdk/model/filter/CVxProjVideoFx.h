#pragma once

#include "CVxProjClipFilter.h"

// A clip's video effect: a built-in effect chosen by display name (fx kind 0) or a packaged one
// (fx kind 1, with its package id).
class CVxProjVideoFx : public CVxProjClipFilter {
public:
    CVxProjVideoFx(CVxProjClip* clip, std::int32_t fxKind, CVxAppFxInstance* instance,
        IVxProjContextResources* resources, const CVxString& packageId = CVxString());

    std::int32_t fxKind() const { return m_fxKind; }
    const CVxString& packageId() const { return m_packageId; }

protected:
    ~CVxProjVideoFx() override = default;

private:
    const std::int32_t m_fxKind;
    CVxString m_packageId;
};
