// Reads arbitrary bytes as a shader collection and flattens each variant it finds with the
// description it found: no crash, no read past the buffer, whatever the counts and lengths say.
// An input that begins with 'P' is a payload, compressed here so that the fuzzer reaches the
// reader past the zlib layer; any other input is a whole collection file.
#include "CQelShader.h"
#include "CVxMessageLogger.h"
#include "ShaderCollectionWriter.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    std::string file(reinterpret_cast<const char*>(data), size);
    if (!file.empty() && file[0] == 'P')
        file = CompressShaderPayload(file.substr(1));
    const CVxRefPtr<CQelShader> shader(CQelShader::Deserialize(CVxByteArray(file.data(), int(file.size()))));
    for (const auto& variant : shader->GetVariants())
        QelFlattenShaderSource(variant.second.source, shader->GetDescription());
    return 0;
}
