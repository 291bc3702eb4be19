#include "LoadQelShaderStage.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"

SQelShaderStage LoadQelShaderStage(const CVxString& path, std::int32_t slot, std::int32_t flags)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open shader collection file: " << path;
        return { slot, nullptr, 0 };
    }
    const CVxByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        CVxMessageLogger().error() << "Empty shader collection file: " << path;
        return { slot, nullptr, 0 };
    }
    return { slot, CVxRefPtr<CQelShader>(CQelShader::Deserialize(bytes)), flags };
}
