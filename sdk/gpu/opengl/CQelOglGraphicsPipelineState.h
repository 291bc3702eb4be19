#pragma once

#include "CQelPipelineState.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "VxOpenGL.h"

class CQelOglContext;

// The OpenGL form of a graphics pipeline: a copy of its description and the linked GL program,
// shared through the context's program cache with every pipeline of the same shaders.
//
// Threads: made, used and released on its context's thread.
class CQelOglGraphicsPipelineState : public CQelGraphicsPipelineState {
public:
    CQelOglGraphicsPipelineState(CQelOglContext* context, const SQelGraphicsPipelineDesc& desc);
    ~CQelOglGraphicsPipelineState() override;

    bool Create();
    bool IsValid() const override { return m_program && m_program->program != 0; }
    std::int32_t GetSampleCount() const override { return m_desc.sampleCount; }
    const SQelRenderTargetLayout& GetTargetLayout() const override { return m_desc.targetLayout; }
    const SQelBlendState* GetBlendState(std::uint32_t index) const override;
    const SQelVertexLayout& GetVertexLayout() const override { return m_desc.vertexLayout; }

    const SQelGraphicsPipelineDesc& GetDesc() const { return m_desc; }
    GLenum GetPrimitiveMode() const { return m_primitiveMode; }
    SQelOglProgram* GetProgram() const { return m_program; }

private:
    SQelGraphicsPipelineDesc m_desc;
    GLenum m_primitiveMode = GL_TRIANGLE_STRIP;
    SQelOglProgram* m_program = nullptr;
};
