#include "CQelShader.h"

#include "CQelShaderStreamReader.h"
#include "CVxBuffer.h"
#include "CVxMessageLogger.h"

#include <tuple>

namespace {

constexpr std::int32_t kCollectionVersion = 1;

SQelShaderKey readKey(CQelShaderStreamReader& reader)
{
    SQelShaderKey key;
    key.sourceKind = reader.ReadInt32();
    key.version = reader.ReadInt32();
    key.flags = reader.ReadInt32();
    return key;
}

SQelShaderCode readCode(CQelShaderStreamReader& reader)
{
    SQelShaderCode code;
    code.source = reader.ReadBytes();
    code.entryPoint = reader.ReadBytes();
    code.flags = reader.ReadInt32();
    return code;
}

// The first entry of a binding stays.
CQelShader::BindingMap readBindingMap(CQelShaderStreamReader& reader)
{
    CQelShader::BindingMap map;
    for (int i = 0, count = reader.ReadCount(); i < count; ++i) {
        const std::int32_t binding = reader.ReadInt16();
        const std::int32_t first = reader.ReadInt16();
        const std::int32_t second = reader.ReadInt16();
        map.emplace(binding, std::make_pair(first, second));
    }
    return map;
}

} // namespace

bool operator<(const SQelShaderKey& a, const SQelShaderKey& b)
{
    return std::tie(a.sourceKind, a.version, a.flags) < std::tie(b.sourceKind, b.version, b.flags);
}

bool operator==(const SQelShaderKey& a, const SQelShaderKey& b)
{
    return std::tie(a.sourceKind, a.version, a.flags) == std::tie(b.sourceKind, b.version, b.flags);
}

CQelShader* CQelShader::Deserialize(const CVxByteArray& fileBytes)
{
    auto* shader = new CQelShader();
    CVxByteArray payload
        = VxUncompress(reinterpret_cast<const unsigned char*>(fileBytes.constData()), fileBytes.size());
    CVxBuffer device(&payload);
    device.open(CVxIODevice::ReadOnly);
    CQelShaderStreamReader reader(&device);

    const std::int32_t version = reader.ReadInt16();
    if (version != kCollectionVersion) {
        CVxMessageLogger().error("Attempted to deserialize CQelShader with unknown version %d", version);
        return shader;
    }
    shader->m_stage = reader.ReadInt16();
    shader->m_description.reset(CQelShaderDesc::Create(reader, version));
    for (int i = 0, count = reader.ReadCount(); i < count; ++i) {
        const SQelShaderKey key = readKey(reader);
        shader->m_variants[key] = readCode(reader);
    }
    for (int i = 0, count = reader.ReadCount(); i < count; ++i) {
        const SQelShaderKey key = readKey(reader);
        shader->m_bindingMaps.emplace(key, readBindingMap(reader));
    }
    return shader;
}

SQelShaderCode CQelShader::FindVariant(const SQelShaderKey& key) const
{
    const auto found = m_variants.find(key);
    return found == m_variants.end() ? SQelShaderCode() : found->second;
}
