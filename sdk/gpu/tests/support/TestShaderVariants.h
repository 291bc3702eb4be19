#pragma once

#include "CQelShader.h"
#include "ShaderCollection.h"
#include "ShaderCollectionWriter.h"

#include <string>
#include <vector>

// A stage whose collection holds exactly the given variants.
inline CVxRefPtr<CQelShader> ShaderWithVariants(
    std::int16_t stage, std::vector<SShaderVariant> variants, SShaderInterface interface = {})
{
    SShaderCollection collection;
    collection.stage = stage;
    collection.interface = std::move(interface);
    collection.variants = std::move(variants);
    const std::string file = CompressShaderPayload(EncodeShaderCollection(collection));
    return CVxRefPtr<CQelShader>(CQelShader::Deserialize(CVxByteArray(file.data(), int(file.size()))));
}

// A GLSL variant of the version (and the ES flag) whose source is the text.
inline SShaderVariant GlslVariant(std::int32_t version, bool es, std::string source, std::int32_t flags = 0)
{
    return { 1, version, es ? 1 : 0, std::move(source), "main", flags };
}
