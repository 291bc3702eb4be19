#pragma once

#include "CQelShaderDesc.h"
#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

enum EQelShaderStageCode : std::int32_t { QelStageCodeVertex = 0, QelStageCodeFragment = 4, QelStageCodeCompute = 5 };

enum EQelShaderSourceKind : std::int32_t { QelSourceGLSL = 1 };
enum EQelShaderKeyFlag : std::int32_t { QelShaderKeyES = 1 };

// Which dialect a variant is written in: source kind, version as its version line gives it, and 1
// for GLSL ES; ordered by kind, version, flags.
struct SQelShaderKey {
    std::int32_t sourceKind = 0;
    std::int32_t version = 0;
    std::int32_t flags = 0;
};

bool operator<(const SQelShaderKey& a, const SQelShaderKey& b);
bool operator==(const SQelShaderKey& a, const SQelShaderKey& b);

enum EQelShaderCodeFlag : std::int32_t {
    // Uniform blocks are real std140 blocks with an instance name.
    QelCodeUniformBlocks = 1,
    // Block members are separate uniforms named instance_member (else a struct uniform, instance.member).
    QelCodeFlattenedMembers = 2,
};

struct SQelShaderCode {
    CVxByteArray source;
    CVxByteArray entryPoint;
    std::int32_t flags = 0;
};

// One shader stage of a collection: its variants in several dialects and the description of its
// interface. Immutable once deserialised; the count is atomic, so pipeline descriptions on several
// threads may share one shader.
class CQelShader : public CVxRefCountedObjBase {
public:
    using BindingMap = std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

    // A new shader from the bytes of a collection file; never null. A payload that cannot be read
    // gives a shader without description or variants, and a truncated one what was read of it.
    static CQelShader* Deserialize(const CVxByteArray& fileBytes);

    // The variant under the key, or empty source and entry point with flags 0.
    SQelShaderCode FindVariant(const SQelShaderKey& key) const;
    bool HasVariants() const { return !m_variants.empty(); }

    std::int32_t GetVersion() const { return m_version; }
    std::int32_t GetStage() const { return m_stage; }
    // Borrowed; null when the payload had a wrong version.
    const CQelShaderDesc* GetDescription() const { return m_description.get(); }
    const std::map<SQelShaderKey, SQelShaderCode>& GetVariants() const { return m_variants; }
    const std::map<SQelShaderKey, BindingMap>& GetNativeBindingMaps() const { return m_bindingMaps; }

private:
    CQelShader() = default;

    std::int32_t m_version = 1;
    std::int32_t m_stage = QelStageCodeVertex;
    CVxRefPtr<CQelShaderDesc> m_description;
    std::map<SQelShaderKey, SQelShaderCode> m_variants;
    std::map<SQelShaderKey, BindingMap> m_bindingMaps;
};
