#pragma once

#include "CVxByteArray.h"
#include "QelGlslSource.h"
#include "SQelOglProgram.h"
#include "SQelShaderStage.h"

class CQelOglContext;

// The program of the stages under the key: the cached one, counted once more, or a new one loaded
// from the binary cache or compiled and linked (vertex and fragment, or the one compute stage),
// with its uniform blocks bound and its samplers located. Null when it cannot be built; nothing
// is then kept.
SQelOglProgram* QelOglAcquireProgram(CQelOglContext& context, const SQelShaderStage* stages, int count,
    const CVxByteArray& key, const SQelGlslSource* variants);
