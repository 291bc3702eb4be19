#pragma once

#include "CQelPipelineState.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The pipelines of a set of programs, one per blend mode (0 to 19) and target kind (0 for 8-bit,
// 1 for half float), each made on first use and kept until Clear.
template <std::size_t ProgramCount>
class CVxBlendedPipelineTable {
public:
    // Null for a program, mode or kind out of range, or when build answers null; build is
    // called with (program, blendMode, targetKind) and asked again on the next call.
    template <typename Build>
    CQelGraphicsPipelineState* Get(std::int32_t program, int blendMode, int targetKind, const Build& build)
    {
        if (program < 0 || program >= std::int32_t(ProgramCount) || blendMode < 0 || blendMode > 19
            || (targetKind != 0 && targetKind != 1))
            return nullptr;
        CVxRefPtr<CQelGraphicsPipelineState>& held
            = m_pipelines[std::size_t(program)][std::size_t(2 * blendMode + targetKind)];
        if (!held)
            held = build(program, blendMode, targetKind);
        return held.get();
    }

    void Clear()
    {
        for (auto& program : m_pipelines) {
            for (auto& pipeline : program)
                pipeline = nullptr;
        }
    }

private:
    static constexpr std::size_t kSlots = 40; // 2 x blend mode + target kind

    std::array<std::array<CVxRefPtr<CQelGraphicsPipelineState>, kSlots>, ProgramCount> m_pipelines;
};
