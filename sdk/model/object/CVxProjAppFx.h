#pragma once

#include "CVxAppFxInstance.h"
#include "CVxProjObject.h"

// A model object that applies one effect instance (filters and transitions). It holds its own
// reference to the instance and hands the instance's effect objects back when it leaves the model.
class CVxProjAppFx : public CVxProjObject {
public:
    CVxProjAppFx(CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type);

    // Display name of the effect ("Box Blur"); empty when detached.
    CVxByteArray getFxName() const;
    // Name of the built-in effect behind the descriptor; empty when detached.
    CVxByteArray getBuiltinEffectName() const;
    // Valid while attached.
    CVxAppFxInstance* effectInstance() const { return m_instance.get(); }

    void detach(IVxProjTimelineHost* context) override;
    // The timeline's frame shape changed; effects that depend on it refresh their values.
    virtual void onAspectRatioChanged(int /*aspectRatioCode*/) { }

protected:
    ~CVxProjAppFx() override;

    CVxRefPtr<CVxAppFxInstance> m_instance;
};
