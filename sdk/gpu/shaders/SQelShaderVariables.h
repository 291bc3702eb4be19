#pragma once

#include "CVxByteArray.h"

#include <cstdint>
#include <vector>

// Type codes of the interface description.
enum EQelShaderType : std::int32_t {
    QelTypeFloat = 1,
    QelTypeVec2 = 2,
    QelTypeVec3 = 3,
    QelTypeVec4 = 4,
    QelTypeMat2 = 5,
    QelTypeMat3 = 8,
    QelTypeMat4 = 11,
    QelTypeInt = 14,
    QelTypeIVec2 = 15,
    QelTypeIVec3 = 16,
    QelTypeIVec4 = 17,
    QelTypeUInt = 18,
    QelTypeUVec2 = 19,
    QelTypeUVec3 = 20,
    QelTypeUVec4 = 21,
    QelTypeBool = 22,
    QelTypeBVec2 = 23,
    QelTypeBVec3 = 24,
    QelTypeBVec4 = 25,
    QelTypeSampler2D = 40,
    QelTypeSamplerCube = 43,
    QelTypeImage2D = 53,
    QelTypeStruct = 64,
};

enum EQelImageFormat : std::int32_t { QelImageFormatRGBA8 = 4, QelImageFormatRGBA16F = 9 };

// A stage input or output, a sampler or a storage image; -1 marks a location, binding or set that
// the source does not give.
struct SQelShaderInOutVariable {
    CVxByteArray name;
    std::int32_t type = 0;
    std::int32_t location = -1;
    std::int32_t binding = -1;
    std::int32_t descriptorSet = -1;
    std::int32_t imageFormat = 0;
    std::int32_t imageFlags = 0;
    std::vector<std::int32_t> arrayDims;
};

// A member of a block, with its std140 placement; struct members nest.
struct SQelShaderBlockVariable {
    CVxByteArray name;
    std::int32_t type = 0;
    std::int32_t offset = 0;
    std::int32_t size = 0;
    std::vector<std::int32_t> arrayDims;
    std::int32_t arrayStride = 0;
    std::int32_t matrixStride = 0;
    bool rowMajor = false;
    std::vector<SQelShaderBlockVariable> structMembers;
};

struct SQelShaderUniformBlock {
    CVxByteArray blockName;
    CVxByteArray instanceName;
    std::int32_t size = 0;
    std::int32_t binding = 0;
    std::int32_t descriptorSet = 0;
    std::vector<SQelShaderBlockVariable> members;
};

struct SQelShaderPushConstantBlock {
    CVxByteArray name;
    std::int32_t size = 0;
    std::vector<SQelShaderBlockVariable> members;
};

struct SQelShaderStorageBlock {
    CVxByteArray blockName;
    CVxByteArray instanceName;
    std::int32_t knownSize = 0;
    std::int32_t binding = 0;
    std::int32_t descriptorSet = 0;
    std::vector<SQelShaderBlockVariable> members;
};
