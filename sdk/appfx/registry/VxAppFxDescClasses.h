#pragma once

#include "CVxARSceneAppFxDescBase.h"
#include "CVxAppFxDesc.h"
#include "CVxPositionerAppFxDescBase.h"
#include "CVxSetAlphaAppFxDescBase.h"
#include "VxAudioAppFxList.h"
#include "VxVideoAppFxList.h"

#include <memory>

// The base of a registered effect's class: CVxAppFxDesc, or the class that adds the effect's own
// behaviour beyond its declarations.
template <typename Desc> struct SVxAppFxDescBase {
    using Type = CVxAppFxDesc;
};
class CVxARSceneAppFxDesc;
template <> struct SVxAppFxDescBase<CVxARSceneAppFxDesc> {
    using Type = CVxARSceneAppFxDescBase;
};
class CVxPositionerAppFxDesc;
template <> struct SVxAppFxDescBase<CVxPositionerAppFxDesc> {
    using Type = CVxPositionerAppFxDescBase;
};
class CVxSetAlphaAppFxDesc;
template <> struct SVxAppFxDescBase<CVxSetAlphaAppFxDesc> {
    using Type = CVxSetAlphaAppFxDescBase;
};

// One class per registered effect. The classes add no data: all a descriptor holds is the base's.
// Their factories create the built-in descriptor of their effect and initialise over it; null when
// the effect framework has no such effect.
#define VX_DECLARE_APPFX_DESC_CLASS(Class)                                                                             \
    class Class final : public SVxAppFxDescBase<Class>::Type {                                                         \
    public:                                                                                                            \
        static std::unique_ptr<CVxAppFxDesc> create();                                                                 \
        CVxByteArray getName() const override;                                                                         \
        bool isTransition() const override;                                                                            \
        bool isVideoFx() const override;                                                                               \
                                                                                                                       \
    protected:                                                                                                         \
        void declareParams() override;                                                                                 \
    };

#define VX_DECLARE_VIDEO_APPFX(Class, displayName, builtinName, transition) VX_DECLARE_APPFX_DESC_CLASS(Class)
#define VX_DECLARE_AUDIO_APPFX(Class, displayName, builtinName, reportedName, transition)                              \
    VX_DECLARE_APPFX_DESC_CLASS(Class)

VX_VIDEO_APPFX_LIST(VX_DECLARE_VIDEO_APPFX)
VX_AUDIO_APPFX_LIST(VX_DECLARE_AUDIO_APPFX)

#undef VX_DECLARE_VIDEO_APPFX
#undef VX_DECLARE_AUDIO_APPFX
#undef VX_DECLARE_APPFX_DESC_CLASS
