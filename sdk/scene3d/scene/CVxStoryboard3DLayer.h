/*
 * Holds what a layer element says about geometry, texture, shading and shadows, and offers it
 * through plain getters. The protected overrides fill the members during reading, and the
 * transform and IsInvalid rely on them afterwards. The geometry parameter set belongs to the
 * layer, while the image source is only pointed to. Apart from SetImageSource, the class adds no
 * public setter.
 */
#pragma once

#include "CVxStoryboard3DObjectBase.h"

class CVxStoryboard3DImageSource;

// A drawn object of the scene: geometry (a generated shape, a surface, a geometry file or a model)
// with its own geometry parameter set, textured by an image source.
class CVxStoryboard3DLayer : public CVxStoryboard3DObjectBase {
public:
    enum EGeometryType : std::int32_t {
        NoGeometry = -1,
        Plane = 0,
        BilinearSurface = 1,
        BicubicSurface = 2,
        Cube = 3,
        Sphere = 4,
        GeometryFile = 5,
        // FinishReading turns GeometryFile into this type when the model file does not end in
        // ".cge".
        ModelScene = 6,
    };
    enum EShading : std::int32_t { NoShading = 0, StandardShading = 1, PhysicallyBasedShading = 2 };
    enum ETextureMapping : std::int32_t { StretchTexture = 0, CropTexture = 1 };

    using CVxStoryboard3DObjectBase::CVxStoryboard3DObjectBase;

    std::int32_t GetType() const override { return Layer; }
    bool IsInvalid() const override;
    void ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix) override;

    std::int32_t geometryType() const { return m_geometryType; }
    // The descriptor of the geometry parameter set; "plane" for every type without one of its own.
    CVxString GeometryEffectName() const;
    // Null until a set has been read or FinishReading has made the default one; the layer keeps
    // ownership.
    CVxStoryboardParamSet* geometryParamSet() const { return m_geometryParamSet.get(); }
    const CVxString& sourceId() const { return m_sourceId; }
    CVxStoryboard3DImageSource* imageSource() const { return m_imageSource; }
    // The layer stores only the pointer and does not free it, so the source must outlive its use
    // here. sourceId() holds the id that the element gave.
    void SetImageSource(CVxStoryboard3DImageSource* source) { m_imageSource = source; }
    std::int32_t shadingMode() const { return m_shadingMode; }
    std::int32_t blendingMode() const { return m_blendingMode; }
    bool drawFront() const { return m_drawFront; }
    bool drawBack() const { return m_drawBack; }
    bool fixedPositionInFaceCamera() const { return m_fixedPositionInFaceCamera; }
    float expectedAspectRatio() const { return m_expectedAspectRatio; }
    // Points to two floats inside the layer, valid as long as the layer lives.
    const float* polygonOffset() const { return m_polygonOffset; }
    std::int32_t textureMappingMode() const { return m_textureMappingMode; }
    float expectedTextureAspectRatio() const { return m_expectedTextureAspectRatio; }
    bool shadowReceiver() const { return m_shadowReceiver; }
    bool shadowCaster() const { return m_shadowCaster; }

protected:
    CVxString EffectName() const override;
    bool ReadAttributes(const CVxXmlStreamAttributes& attributes) override;
    void ReadChild(CVxXmlStreamReader& reader) override;
    void FinishReading() override;
    // Hands the ratio read from "expectedAR" to the base class; 0 means that no known ratio was
    // given.
    float ExpectedAspectRatio() const override { return m_expectedAspectRatio; }

private:
    void readLook(const CVxXmlStreamAttributes& attributes);
    void readShapeCorrections(const CVxXmlStreamAttributes& attributes);

    // Starts invalid, so a layer becomes usable only when its element names a geometry type.
    std::int32_t m_geometryType = NoGeometry;
    std::unique_ptr<CVxStoryboardParamSet> m_geometryParamSet;
    CVxString m_sourceId;
    CVxStoryboard3DImageSource* m_imageSource = nullptr;
    std::int32_t m_shadingMode = NoShading;
    std::int32_t m_blendingMode = 0;
    bool m_drawFront = true;
    bool m_drawBack = false;
    bool m_fixedPositionInFaceCamera = false;
    float m_expectedAspectRatio = 0;
    float m_polygonOffset[2] = { 0, 0 };
    std::int32_t m_textureMappingMode = StretchTexture;
    // Stays 0 unless the texture is cropped and the element gives a ratio; a ratio that was read
    // is above 0.
    float m_expectedTextureAspectRatio = 0;
    // Can be true only together with a shading mode other than NoShading.
    bool m_shadowReceiver = false;
    bool m_shadowCaster = false;
};
