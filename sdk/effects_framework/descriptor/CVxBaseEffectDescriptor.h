#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectDescriptor.h"

#include <memory>
#include <unordered_map>

class CVxBaseEffectContext;

// The one implementation of IVxEffectDescriptor, which every effect's descriptor class derives
// from. The subclass gives its flag word and, where they differ from one input, its input counts,
// declares its parameters in DeclareParams, makes its contexts in CreateContext and names its
// sub-effects. The creator constructs a descriptor and calls Initialize once; after that the
// descriptor never changes, so any thread may read it.
class CVxBaseEffectDescriptor : public CVxLightUnknown, public IVxEffectDescriptor {
public:
    VX_DECLARE_IUNKNOWN

    // IID_IVxEffectDescriptor, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Declares the parameters, then creates the descriptor of every sub-effect from the video or the
    // audio registry; one that cannot be created is logged and left out.
    void Initialize(bool isVideo);

    int IsVideoEffect() override;
    VxResult GetEffectInfo(SVxEffectInfo* out) override;
    VxResult CreateEffectSettings(IVxEffectSettings** out) override;
    VxResult CloneEffectSettings(IVxEffectSettings* source, IVxEffectSettings** out) override;
    VxResult CreateEffectContext(bool creationFlag, IVxEffectContext** out) override;
    const SVxParamDef* GetParamDef(std::int32_t id) override;
    void GetParamDefs(std::vector<const SVxParamDef*>* out) override;
    std::int32_t GetSpecialParamKind(std::int32_t id) override;
    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    void GetSubEffectDescriptor(const CVxByteArray& name, IVxEffectDescriptor** out) override;
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    explicit CVxBaseEffectDescriptor(const char* name);
    ~CVxBaseEffectDescriptor() override;

    const CVxByteArray& name() const { return m_name; }

    // The flag word: EVxVideoEffectFlag bits for video effects, EVxAudioEffectFlag for audio ones.
    virtual std::uint32_t GetFlags() = 0;
    virtual std::int32_t GetMinInputCount();
    virtual std::int32_t GetMaxInputCount();
    virtual std::int32_t GetProgressParamId();
    // A new context for one use of the effect; the base has none: VxResultNotImplemented.
    virtual VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out);
    virtual void DeclareParams();

    // Called from DeclareParams. A declaration that breaks its rule (a positive id, the default
    // within the range, a menu with items) is dropped without a message. A repeated id is listed
    // again but found as its first declaration.
    void DeclareObjectParam(std::int32_t id, CVxRefCountedObjBase* object);
    void DeclareIntParam(std::int32_t id, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum);
    void DeclareFloatParam(std::int32_t id, double defaultValue, double minimum, double maximum);
    void DeclareBooleanParam(std::int32_t id, std::int32_t defaultValue);
    void DeclareMenuParam(std::int32_t id, std::uint32_t defaultIndex, std::uint32_t itemCount);
    void DeclareStringParam(std::int32_t id, std::int32_t stringKind, const CVxString& defaultValue);
    void DeclareColorParam(std::int32_t id, float r, float g, float b, float a);
    void DeclarePosition2DParam(std::int32_t id, float x, float y);
    void DeclarePosition3DParam(std::int32_t id, float x, float y, float z);
    // Array parameters have negative ids; a repeated id keeps its first kind.
    void DeclareIntArrayParam(std::int32_t id);
    void DeclareFloatArrayParam(std::int32_t id);

private:
    void appendParamDef(std::unique_ptr<SVxParamDef> def);
    void declareSpecialParam(std::int32_t id, std::int32_t kind);
    void createSubEffectDescriptors();

    CVxByteArray m_name;
    int m_isVideoEffect = 1;
    std::unordered_map<std::int32_t, const SVxParamDef*> m_paramDefsById;
    std::vector<std::unique_ptr<SVxParamDef>> m_paramDefs;
    std::unordered_map<std::int32_t, std::int32_t> m_specialParams;
    std::unordered_map<CVxByteArray, CVxComPtr<IVxEffectDescriptor>> m_subEffectDescriptors;
};
