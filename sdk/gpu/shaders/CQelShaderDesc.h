#pragma once

#include "CVxRefCountedObjBase.h"
#include "SQelShaderVariables.h"

#include <cstdint>
#include <vector>

class CQelShaderStreamReader;

// The interface of one shader stage, as its collection describes it. Immutable once read; the
// count is atomic, so pipelines on several threads may share it.
class CQelShaderDesc : public CVxRefCountedObjBase {
public:
    // Reads the description where the reader stands. Never fails: values past the end read as zero.
    static CQelShaderDesc* Create(CQelShaderStreamReader& reader, std::int32_t version);

    const std::vector<SQelShaderInOutVariable>& GetInputs() const { return m_inputs; }
    const std::vector<SQelShaderInOutVariable>& GetOutputs() const { return m_outputs; }
    const std::vector<SQelShaderUniformBlock>& GetUniformBlocks() const { return m_uniformBlocks; }
    const std::vector<SQelShaderPushConstantBlock>& GetPushConstantBlocks() const { return m_pushConstantBlocks; }
    const std::vector<SQelShaderStorageBlock>& GetStorageBlocks() const { return m_storageBlocks; }
    const std::vector<SQelShaderInOutVariable>& GetCombinedImageSamplers() const { return m_samplers; }
    const std::vector<SQelShaderInOutVariable>& GetStorageImages() const { return m_storageImages; }
    const std::int32_t* GetLocalSize() const { return m_localSize; }

    // No inputs, outputs, blocks, samplers or images; the local size does not count.
    bool IsEmpty() const;

    // Rewrites every uniform block that the source declares as a struct plus one uniform of that
    // struct into one plain uniform per member named instance_member, and renames the accesses.
    CVxByteArray FlattenUniformBlocks(const CVxByteArray& source, bool keepFormatting) const;

private:
    CQelShaderDesc() = default;

    std::vector<SQelShaderInOutVariable> m_inputs;
    std::vector<SQelShaderInOutVariable> m_outputs;
    std::vector<SQelShaderUniformBlock> m_uniformBlocks;
    std::vector<SQelShaderPushConstantBlock> m_pushConstantBlocks;
    std::vector<SQelShaderStorageBlock> m_storageBlocks;
    std::vector<SQelShaderInOutVariable> m_samplers;
    std::vector<SQelShaderInOutVariable> m_storageImages;
    std::int32_t m_localSize[3] = { 0, 0, 0 };
};

// The source with its struct-style uniform blocks flattened; unchanged without a description.
CVxByteArray QelFlattenShaderSource(const CVxByteArray& source, const CQelShaderDesc* desc);
