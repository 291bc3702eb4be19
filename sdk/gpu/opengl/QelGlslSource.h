#pragma once

#include "CVxByteArray.h"
#include "SQelOglCapabilities.h"
#include "SQelShaderStage.h"

#include <cstdint>
#include <vector>

// The GLSL versions a context compiles, most capable first.
std::vector<std::int32_t> QelGlslVersionCandidates(const SQelOglCapabilities& capabilities);

// The variant a stage compiles as on a context with these capabilities and candidates.
struct SQelGlslSource {
    CVxByteArray source; // empty when the stage has no shader or no usable variant
    std::int32_t version = 0;
    bool uniformBlocks = false; // the variant declares its uniforms in blocks
    bool underscoreMembers = false; // members of unused blocks are named instance_member
};

// Picks the first candidate the stage's shader has a variant of, skipping those the stage's
// flags rule out, and adds the extension lines the context needs. Logs the error when no
// candidate fits a shader.
SQelGlslSource QelBuildGlslSource(
    const SQelOglCapabilities& capabilities, const std::vector<std::int32_t>& candidates, const SQelShaderStage& stage);

// Inserts text after the source's first line; nothing when the source has no newline.
void QelInsertAfterFirstLine(CVxByteArray& source, const char* text);

// On lines that name a sampler2D and, after it, something beginning with OES_ (the SDK's names of
// external images), the sampler2D becomes samplerExternalOES; a last line without a newline is
// left alone. Answers the number of replacements.
int QelMarkExternalSamplers(CVxByteArray& source);
