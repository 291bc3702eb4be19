/*
 * Turns one compute shader stage into a linked GL program and gives that program back to the
 * context's cache when the pipeline dies. Create checks the stage, composes a cache key together
 * with the source variant, and acquires the program for both; m_program stays null if a step
 * fails, and the destructor then has nothing to release.
 */
#include "CQelOglComputePipelineState.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "QelOglAcquireProgram_p.h"

CQelOglComputePipelineState::CQelOglComputePipelineState(CQelOglContext* context, const SQelComputePipelineDesc& desc)
    : CQelComputePipelineState(context)
    , m_desc(desc)
{
}

CQelOglComputePipelineState::~CQelOglComputePipelineState()
{
    auto* context = static_cast<CQelOglContext*>(GetContext());
    if (!context || !m_program)
        return;
    // ReleaseProgram edits the unlocked program cache and may delete a GL object, so it must not
    // run on another thread.
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().error("You are trying to release an OpenGL compute pipeline state object from a wrong "
                                 "thread!");
        return;
    }
    context->ReleaseProgram(m_program);
}

bool CQelOglComputePipelineState::Create()
{
    auto* context = static_cast<CQelOglContext*>(GetContext());
    const CQelShader* shader = m_desc.stage.shader.get();
    if (!context || !shader || shader->GetStage() != QelStageCodeCompute || !shader->HasVariants()) {
        CVxMessageLogger().error("Invalid compute shader passed to graphics pipeline!");
        return false;
    }
    if (!shader->GetDescription())
        return false;
    SQelGlslSource variant;
    const CVxByteArray key = context->ComposeProgramKey(&m_desc.stage, 1, {}, &variant);
    if (key.isEmpty())
        return false;
    m_program = QelOglAcquireProgram(*context, &m_desc.stage, 1, key, &variant);
    if (!m_program)
        return false;
    // With the shader reference dropped, a second Create call fails at the shader check above.
    m_desc.stage.shader.reset();
    return true;
}
