/*
 * Declares the light kind of scene object, which plugs into the base class's reading and
 * evaluation through overrides. The base's ReadXml calls ReadAttributes and EffectName, and its
 * evaluation calls ComputeLocalTransform. The type and shadow values have defaults here and are
 * handed out through read-only accessors.
 */
#pragma once

#include "CVxStoryboard3DObjectBase.h"

// A point or directional light of the scene; a description holds three at most.
class CVxStoryboard3DLight : public CVxStoryboard3DObjectBase {
public:
    enum ELightType : std::int32_t { InvalidLight = -1, PointLight = 0, DirectionalLight = 1 };

    using CVxStoryboard3DObjectBase::CVxStoryboard3DObjectBase;

    // AddObject picks its static_cast by this value, so it must match the class.
    std::int32_t GetType() const override { return Light; }
    bool IsInvalid() const override;
    void ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix) override;

    std::int32_t lightType() const { return m_lightType; }
    bool shadowEnabled() const { return m_shadowEnabled; }
    // Either may be null.
    void GetShadowBias(float* bias, float* slopeScaledBias) const;

protected:
    CVxString EffectName() const override;
    bool ReadAttributes(const CVxXmlStreamAttributes& attributes) override;

private:
    std::int32_t m_lightType = PointLight;
    bool m_shadowEnabled = true;
    float m_shadowBias = 2000.0f;
    float m_shadowSlopeScaledBias = 6.0f;
};
