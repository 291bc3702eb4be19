#pragma once

#include "CVxStoryboard3DObjectBase.h"

// A camera of the scene: the view camera that the effect renders from, or another one.
class CVxStoryboard3DCamera : public CVxStoryboard3DObjectBase {
public:
    enum EProjection : std::int32_t { Perspective = 0, Orthographic = 1 };

    using CVxStoryboard3DObjectBase::CVxStoryboard3DObjectBase;

    std::int32_t GetType() const override { return Camera; }
    void ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix) override;

    std::int32_t projectionMode() const { return m_projectionMode; }
    float nearPlane() const { return m_nearPlane; }
    float farPlane() const { return m_farPlane; }
    // No element of the format sets it: only a viewer-camera scene asks it.
    bool isViewCamera() const { return m_isViewCamera; }
    float projectionPlaneAspectRatio() const { return m_projectionPlaneAspectRatio; }

protected:
    CVxString EffectName() const override;
    bool ReadAttributes(const CVxXmlStreamAttributes& attributes) override;

private:
    std::int32_t m_projectionMode = Perspective;
    float m_nearPlane = 1.0f;
    float m_farPlane = 10000.0f;
    bool m_isViewCamera = false;
    float m_projectionPlaneAspectRatio = 0;
};
