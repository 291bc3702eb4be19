#pragma once

#include "CQelShader.h"
#include "ShaderCollection.h"
#include "ShaderCollectionWriter.h"

#include <string>
#include <vector>

// A collection file of one stage with one GLSL 150 variant (none when `withVariant` is false).
inline std::string TestCollectionFile(std::int16_t stage, bool withVariant, SShaderInterface interface = {})
{
    SShaderCollection collection;
    collection.stage = stage;
    collection.interface = std::move(interface);
    if (withVariant)
        collection.variants.push_back({ 1, 150, 0, "#version 150\nvoid main() {}\n", "main", 0 });
    return CompressShaderPayload(EncodeShaderCollection(collection));
}

inline CVxRefPtr<CQelShader> TestShader(std::int16_t stage, bool withVariant = true, SShaderInterface interface = {})
{
    const std::string file = TestCollectionFile(stage, withVariant, std::move(interface));
    return CVxRefPtr<CQelShader>(CQelShader::Deserialize(CVxByteArray(file.data(), int(file.size()))));
}

inline SQelShaderInOutVariable TestInput(const char* name, std::int32_t type, std::int32_t location)
{
    SQelShaderInOutVariable input;
    input.name = name;
    input.type = type;
    input.location = location;
    return input;
}

// A member of a uniform, push-constant or storage block; `dims` makes it an array, `fields` a struct.
inline SQelShaderBlockVariable TestBlockMember(const char* name, std::int32_t type, std::int32_t offset,
    std::int32_t size, std::vector<std::int32_t> dims = {}, std::vector<SQelShaderBlockVariable> fields = {})
{
    SQelShaderBlockVariable variable;
    variable.name = name;
    variable.type = type;
    variable.offset = offset;
    variable.size = size;
    variable.arrayDims = std::move(dims);
    variable.structMembers = std::move(fields);
    return variable;
}
