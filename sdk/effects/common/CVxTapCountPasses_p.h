#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CVxGpuPipelineVariants_p.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The pipelines of a pass whose stages are baked once per tap count ("<prefix><N>.vert.zvc" and
// "<prefix><N>.frag.zvc" over the standard quad), each tap count with one uniform buffer that both
// output variants share. Entries are made on first use and kept until Release.
// Used on its effect's rendering thread with the effect's QELA context current.
class CVxTapCountPasses {
public:
    using UniformBytes = std::int32_t (*)(int taps);

    CVxTapCountPasses(const char* vertexPrefix, const char* fragmentPrefix, UniformBytes uniformBytes);

    // False only without a current context; as CVxGpuPipelineVariants, a pipeline that fails to
    // build leaves its slot empty.
    bool Ensure(std::uint32_t variant, int taps);
    // Null until made.
    CQelGraphicsPipelineState* Pipeline(std::uint32_t variant, int taps) const;
    CQelBuffer* Uniforms(int taps) const;
    void Release();

private:
    struct SEntry {
        // The stages' names, which the pipelines' program points into.
        std::string vertexShader;
        std::string fragmentShader;
        std::unique_ptr<CVxGpuPipelineVariants> pipelines;
        CVxRefPtr<CQelBuffer> uniforms;
    };

    const std::string m_vertexPrefix;
    const std::string m_fragmentPrefix;
    const UniformBytes m_uniformBytes;
    std::map<int, SEntry> m_entries;
};
