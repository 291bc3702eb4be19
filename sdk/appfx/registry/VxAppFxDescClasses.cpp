#include "VxAppFxDescClasses.h"

#include "VxAppFxDeclarations.h"
#include "VxCreateAppFxDesc_p.h"

#define VX_DEFINE_APPFX_DESC_CLASS(Class, lookup, displayName, builtinName, reportedName, transition, video)           \
    std::unique_ptr<CVxAppFxDesc> Class::create()                                                                      \
    {                                                                                                                  \
        return VxCreateAppFxDesc<Class>(lookup, builtinName);                                                          \
    }                                                                                                                  \
    CVxByteArray Class::getName() const                                                                                \
    {                                                                                                                  \
        return CVxByteArray(reportedName);                                                                             \
    }                                                                                                                  \
    bool Class::isTransition() const                                                                                   \
    {                                                                                                                  \
        return transition;                                                                                             \
    }                                                                                                                  \
    bool Class::isVideoFx() const                                                                                      \
    {                                                                                                                  \
        return video;                                                                                                  \
    }                                                                                                                  \
    void Class::declareParams()                                                                                        \
    {                                                                                                                  \
        VxApplyAppFxDeclarations(*this, VxAppFxDeclarationsOf(displayName));                                           \
    }

#define VX_DEFINE_VIDEO_APPFX(Class, displayName, builtinName, transition)                                             \
    VX_DEFINE_APPFX_DESC_CLASS(                                                                                        \
        Class, CreateBuiltinVideoEffectDescriptor, displayName, builtinName, displayName, transition, true)
#define VX_DEFINE_AUDIO_APPFX(Class, displayName, builtinName, reportedName, transition)                               \
    VX_DEFINE_APPFX_DESC_CLASS(                                                                                        \
        Class, CreateBuiltinAudioEffectDescriptor, displayName, builtinName, reportedName, transition, false)

VX_VIDEO_APPFX_LIST(VX_DEFINE_VIDEO_APPFX)
VX_AUDIO_APPFX_LIST(VX_DEFINE_AUDIO_APPFX)
