#pragma once

#include "CQelPipelineState.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"

class CQelOglContext;

// The OpenGL form of a compute pipeline: the linked GL program of its one stage, shared through
// the context's program cache.
//
// Threads: made, used and released on its context's thread.
class CQelOglComputePipelineState : public CQelComputePipelineState {
public:
    CQelOglComputePipelineState(CQelOglContext* context, const SQelComputePipelineDesc& desc);
    ~CQelOglComputePipelineState() override;

    bool Create();
    bool IsValid() const override { return m_program && m_program->program != 0; }
    SQelOglProgram* GetProgram() const { return m_program; }

private:
    SQelComputePipelineDesc m_desc;
    SQelOglProgram* m_program = nullptr;
};
