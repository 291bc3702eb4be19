#pragma once

#include "CVxString.h"
#include "SVxMakeupLayers.h"

#include <functional>
#include <memory>
#include <shared_mutex>

class CVxBaseEffectContext;
class IVxEffectContext;
class IVxEffectDescriptor;
class IVxEffectSettings;
class IVxVideoEffect;

// What the contexts of one makeup effect object share (the packages they loaded); the effect holds
// it, and each context keeps it as long as it uses it.
class IVxMakeupSharedState {
public:
    virtual ~IVxMakeupSharedState() = default;
};

// What the makeup effect lets its context ask of it: the 3D scene's caches emptied after a package
// slot changed, the sub-effects that draw the layers, and the state its contexts share.
class IVxMakeupEffectHost {
public:
    virtual void ClearSceneCaches() = 0;
    // The sub-effect of the name, made on first use; null when it cannot be had.
    virtual IVxVideoEffect* SubEffect(const char* name) = 0;
    // Made by make on the first call; any thread.
    virtual std::shared_ptr<IVxMakeupSharedState> SharedState(
        const std::function<std::shared_ptr<IVxMakeupSharedState>()>& make)
        = 0;

protected:
    ~IVxMakeupEffectHost() = default;
};

// The makeup context as the makeup effect uses it: packages and the custom makeup taken from the
// settings, their layer sets by type, the sub-contexts of their layers and the lip hysteresis. The
// context lives in the AR scene library, which installs its factory; drivers may update it from
// their own threads, so the effect holds Lock() shared while it reads layers and sub-contexts.
class IVxMakeupContext {
public:
    // Loads what changed in the package ids (800 to 1700) and the custom makeup (100); takes the
    // lock exclusively.
    virtual void UpdateFromSettings(IVxMakeupEffectHost* effect, IVxEffectSettings* settings) = 0;
    virtual std::shared_mutex& Lock() = 0;

    // Whether a package is loaded in the slot (0 the compound package, 1 to 9 the types).
    virtual bool HasPackage(std::int32_t slot) = 0;
    // The set of the type in the package of the slot, null when the slot is empty or its package
    // has none.
    virtual const SVxMakeupPackageLayerSet* PackageLayerSet(std::int32_t slot, const CVxString& typeName) = 0;
    virtual bool HasCustomMakeup() = 0;
    // Null when the custom makeup has no set for the type.
    virtual const SVxCustomMakeupLayerSet* CustomLayerSet(const CVxString& typeName) = 0;
    // The sub-effect context made for the package layer when its package loaded, or null.
    virtual IVxEffectContext* LayerContext(const SVxMakeupPackageLayer& layer) = 0;
    // The custom sub-context of the type, or null.
    virtual IVxEffectContext* CustomLayerContext(const CVxString& typeName) = 0;
    // Fed with the lip-hiding input: on at 0.65 or more, off at 0.55 or less, else unchanged. Called
    // with Lock() held shared, so it guards its own state.
    virtual bool IsLipHidden(float value) = 0;

protected:
    ~IVxMakeupContext() = default;
};

// Makes the context of one use of "makeup"; the context also answers IVxMakeupContext.
using VxMakeupContextFactory = std::function<CVxBaseEffectContext*(IVxEffectDescriptor* descriptor)>;

// Replaces the installed factory (an empty one uninstalls it). Any thread.
void VxInstallMakeupContextFactory(VxMakeupContextFactory factory);
// A context of the installed factory; without one, a plain context, with which "makeup" draws
// nothing over its input.
CVxBaseEffectContext* VxCreateMakeupContext(IVxEffectDescriptor* descriptor);
// The context as a makeup context; null for another kind.
IVxMakeupContext* VxMakeupContextOf(IVxEffectContext* context);
