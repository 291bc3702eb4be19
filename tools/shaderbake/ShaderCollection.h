/*
 * Reflection fills the interface record, the dialect emitter makes the variants, and the encoder
 * walks the whole collection in a fixed order. A field added here reaches the file only when the
 * encoder writes it too.
 */
#pragma once

// What a shader collection file holds, as plain records for its writer.

#include "SQelShaderVariables.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SShaderInterface {
    std::vector<SQelShaderInOutVariable> inputs;
    std::vector<SQelShaderInOutVariable> outputs;
    std::vector<SQelShaderUniformBlock> uniformBlocks;
    std::vector<SQelShaderPushConstantBlock> pushConstantBlocks;
    std::vector<SQelShaderStorageBlock> storageBlocks;
    std::vector<SQelShaderInOutVariable> samplers;
    std::vector<SQelShaderInOutVariable> storageImages;
    // Stays all zero unless the stage is compute.
    std::array<std::int32_t, 3> localSize { 0, 0, 0 };
};

// The emitter sets keyFlags to 1 for ES dialects and flags to 1 where uniform blocks stay real
// blocks.
struct SShaderVariant {
    std::int32_t sourceKind = 1;
    std::int32_t version = 0;
    std::int32_t keyFlags = 0;
    std::string source;
    std::string entryPoint = "main";
    std::int32_t flags = 0;
};

struct SShaderBindingMap {
    std::int32_t sourceKind = 1;
    std::int32_t version = 0;
    std::int32_t keyFlags = 0;
    // binding, first native binding, second native binding
    std::vector<std::array<std::int16_t, 3>> entries;
};

struct SShaderCollection {
    std::int16_t version = 1;
    std::int16_t stage = 0; // 0 vertex, 4 fragment, 5 compute
    SShaderInterface interface;
    std::vector<SShaderVariant> variants;
    std::vector<SShaderBindingMap> bindingMaps;
};
