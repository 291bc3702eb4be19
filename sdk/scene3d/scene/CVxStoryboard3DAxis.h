#pragma once

#include "CVxStoryboard3DObjectBase.h"

// An invisible object that carries a transform for the objects linked under it.
class CVxStoryboard3DAxis : public CVxStoryboard3DObjectBase {
public:
    using CVxStoryboard3DObjectBase::CVxStoryboard3DObjectBase;

    std::int32_t GetType() const override { return Axis; }
    void ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix) override;

protected:
    CVxString EffectName() const override;
    bool ReadAttributes(const CVxXmlStreamAttributes& attributes) override;
};
