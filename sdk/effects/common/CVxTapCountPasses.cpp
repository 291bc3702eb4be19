#include "CVxTapCountPasses_p.h"

#include "VxGpuPass_p.h"

CVxTapCountPasses::CVxTapCountPasses(const char* vertexPrefix, const char* fragmentPrefix, UniformBytes uniformBytes)
    : m_vertexPrefix(vertexPrefix)
    , m_fragmentPrefix(fragmentPrefix)
    , m_uniformBytes(uniformBytes)
{
}

bool CVxTapCountPasses::Ensure(std::uint32_t variant, int taps)
{
    SEntry& entry = m_entries[taps];
    if (!entry.pipelines) {
        entry.vertexShader = m_vertexPrefix + std::to_string(taps) + ".vert.zvc";
        entry.fragmentShader = m_fragmentPrefix + std::to_string(taps) + ".frag.zvc";
        SVxGpuPassProgram program;
        program.vertexShader = entry.vertexShader.c_str();
        program.fragmentShader = entry.fragmentShader.c_str();
        program.vertexLayout = VxStandardQuadLayout();
        entry.pipelines = std::make_unique<CVxGpuPipelineVariants>(program);
    }
    if (!entry.pipelines->Ensure(variant))
        return false;
    if (!entry.uniforms)
        entry.uniforms = VxCreateDynamicBuffer(QelBufferUniform, m_uniformBytes(taps));
    return true;
}

CQelGraphicsPipelineState* CVxTapCountPasses::Pipeline(std::uint32_t variant, int taps) const
{
    const auto found = m_entries.find(taps);
    return found == m_entries.end() || !found->second.pipelines ? nullptr : found->second.pipelines->Get(variant);
}

CQelBuffer* CVxTapCountPasses::Uniforms(int taps) const
{
    const auto found = m_entries.find(taps);
    return found == m_entries.end() ? nullptr : found->second.uniforms.get();
}

void CVxTapCountPasses::Release()
{
    m_entries.clear();
}
