#pragma once

#include "CVxMatrix4x4.h"
#include "CVxStoryboardParamSet.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>

class CVxExpressionVarCtx;
class CVxStoryboard3DSceneDescription;
class CVxXmlStreamAttributes;
class CVxXmlStreamReader;

// The parameter names a kind passes to ComposeTransform; an empty name leaves its component at 0
// (or the scale out).
struct SVxStoryboard3DTransformNames {
    CVxString transX, transY, transZ;
    CVxString rotX, rotY, rotZ;
    CVxString scaleX, scaleY, scaleZ;
    CVxString anchorX, anchorY, anchorZ;
};

// A scene object of a "storyboard3d" description: a layer, axis, camera or light with its
// animatable parameter set, its parent by the link table and its world matrix of the current
// frame. Owned by its description. Read on the rendering thread before the description is shared;
// afterwards only the per-frame fields (evaluated mark, world matrix) change, on the rendering
// thread (CVxStoryboard3DObjectBase_transform.cpp).
class CVxStoryboard3DObjectBase {
public:
    enum EType : std::int32_t { Camera = 0, Layer = 1, Light = 2, Axis = 3 };

    explicit CVxStoryboard3DObjectBase(CVxStoryboard3DSceneDescription* description);
    virtual ~CVxStoryboard3DObjectBase();
    CVxStoryboard3DObjectBase(const CVxStoryboard3DObjectBase&) = delete;
    CVxStoryboard3DObjectBase& operator=(const CVxStoryboard3DObjectBase&) = delete;

    virtual std::int32_t GetType() const = 0;
    // True when the object must be discarded after reading.
    virtual bool IsInvalid() const;
    // The object's own transform at the time, composed into matrix.
    virtual void ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix) = 0;
    // Reads the object's element, the reader on its start element, to its end element.
    void ReadXml(CVxXmlStreamReader& reader);

    // M = M x T(t, or t + a without the reference-image-centre flag) x R x S x T(-a).
    void ComposeTransform(const SVxStoryboard3DTransformNames& names, double time, CVxExpressionVarCtx* vars,
        CVxMatrix4x4* matrix, const CVxString& rotationOrder, bool referenceImageCentre);
    // World matrix of the frame: local, aspect-corrected for layers, under the parents' world.
    // Parents are evaluated first, without recursion, so a long chain of links is safe.
    void EvaluateWorldMatrix(double time, double aspectRatio, CVxExpressionVarCtx* vars);

    // Reads a "paramSet"-like element into the object's set, refusing a second one.
    void ReadParamSet(CVxXmlStreamReader& reader, const CVxString& effectName);
    // A set of the named descriptor at its defaults; null (logged) for an unknown name.
    std::unique_ptr<CVxStoryboardParamSet> CreateDefaultParamSet(const CVxString& effectName) const;

    CVxStoryboard3DSceneDescription* description() const { return m_description; }
    const CVxString& id() const { return m_id; }
    bool selected() const { return m_selected; }
    const CVxString& rotationOrder() const { return m_rotationOrder; }
    bool referenceImageCentre() const { return m_referenceImageCentre; }
    CVxStoryboardParamSet* paramSet() const { return m_paramSet.get(); }
    CVxStoryboard3DObjectBase* parent() const { return m_parent; }
    void SetParent(CVxStoryboard3DObjectBase* parent) { m_parent = parent; }
    bool evaluated() const { return m_evaluated; }
    void ClearEvaluated() { m_evaluated = false; }
    const CVxMatrix4x4& worldMatrix() const { return m_worldMatrix; }

protected:
    // The descriptor name of the object's parameter set.
    virtual CVxString EffectName() const = 0;
    // The kind's attributes after "id"; false stops the reading (the element is skipped).
    virtual bool ReadAttributes(const CVxXmlStreamAttributes& attributes) = 0;
    // A child element other than "paramSet"; the default skips it.
    virtual void ReadChild(CVxXmlStreamReader& reader);
    // After the children and the default parameter set.
    virtual void FinishReading() { }
    // Above 0 for a layer made for one output shape; the evaluation corrects other shapes.
    virtual float ExpectedAspectRatio() const { return 0; }

    void ReadSelected(const CVxXmlStreamAttributes& attributes);
    void ReadRotationOrder(const CVxXmlStreamAttributes& attributes);
    void ReadReferenceImageCentre(const CVxXmlStreamAttributes& attributes);
    // Reads one parameter-set element into slot unless it is taken.
    void ReadParamSetInto(CVxXmlStreamReader& reader, const CVxString& effectName, const char* elementName,
        std::unique_ptr<CVxStoryboardParamSet>* slot);

private:
    void evaluateOwn(double time, double aspectRatio, CVxExpressionVarCtx* vars);

    CVxStoryboard3DSceneDescription* m_description;
    CVxString m_id;
    bool m_selected = false;
    CVxString m_rotationOrder;
    bool m_referenceImageCentre = false;
    std::unique_ptr<CVxStoryboardParamSet> m_paramSet;
    CVxStoryboard3DObjectBase* m_parent = nullptr;
    bool m_evaluated = false;
    CVxMatrix4x4 m_worldMatrix;
};
