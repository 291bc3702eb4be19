#include "QelOglAcquireProgram_p.h"

#include "CQelOglContext.h"
#include "CVxOpenGLFunctionTable.h"

#include <unordered_set>

namespace {

bool compileAndLink(CQelOglContext& context, SQelOglProgram& program, const SQelShaderStage* stages, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!context.CompileAndAttachShader(program.program, stages[i]))
            return false;
    }
    const bool graphics = count > 1;
    if (graphics) {
        const CQelShaderDesc* vertex = stages[0].shader->GetDescription();
        for (const SQelShaderInOutVariable& input : vertex->GetInputs())
            context.GL()->glBindAttribLocation(program.program, GLuint(input.location), input.name.constData());
        context.CheckVaryings(vertex, stages[1].shader->GetDescription());
    }
    if (!context.LinkProgram(program.program))
        return false;
    context.SaveProgramBinary(program.program, program.key);
    return true;
}

} // namespace

SQelOglProgram* QelOglAcquireProgram(CQelOglContext& context, const SQelShaderStage* stages, int count,
    const CVxByteArray& key, const SQelGlslSource* variants)
{
    if (SQelOglProgram* cached = context.FindProgram(key))
        return cached;
    SQelOglProgram* program = context.CreateProgramRecord(key);
    program->program = context.GL()->glCreateProgram();
    const bool usable = program->program != 0
        && (context.LoadProgramBinary(program->program, key) == 0 || compileAndLink(context, *program, stages, count));
    if (!usable) {
        context.ReleaseProgram(program);
        return nullptr;
    }
    std::unordered_set<GLint> located;
    std::unordered_set<GLuint> bound;
    for (int i = 0; i < count; ++i)
        context.BindUniformBlocks(
            stages[i].shader->GetDescription()->GetUniformBlocks(), *program, variants[i], located, bound);
    for (int i = 0; i < count; ++i)
        context.LocateSamplers(*program, stages[i].shader->GetDescription()->GetCombinedImageSamplers());
    return program;
}
