// Reads arbitrary text as every server reply in turn; a local path that a reply names must stay in
// the folder its parser was given, however the reply's ids and addresses are spelt.
#include "CTNHTTPGetServicesCertificateOutput.h"
#include "CTNHTTPLoginOutput.h"
#include "CTNHttpJobOutputs.h"
#include "CTNHttpMaterialOutputs.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpResourceOutputs.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kFolder = QStringLiteral("/cache/folder/");

void requireInside(const QString& path)
{
    if (!path.isEmpty() && !QDir::cleanPath(path).startsWith(kFolder))
        std::abort();
}

void requireInside(const SResourceInfo& resource)
{
    requireInside(resource.m3u8Path);
    requireInside(resource.filePath);
    requireInside(resource.coverPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    HTTP::CTNHTTPGetEffectInfoOutput effects;
    effects.folder = kFolder;
    effects.parse(body);
    for (const STNEffectInfo& effect : effects.effectList) {
        requireInside(effect.coverPath);
        requireInside(effect.packagePath);
        requireInside(effect.previewVideoPath);
        requireInside(effect.iconPath);
    }
    HTTP::CTNHttpGetResourceOutput resources;
    resources.folder = kFolder;
    resources.parse(body);
    for (const SResourceInfo& resource : resources.resourceList)
        requireInside(resource);
    HTTP::CTNHttpGetResourceReverseOutput reverse;
    reverse.folder = kFolder;
    reverse.parse(body);
    requireInside(reverse.resource);

    HTTP::CTNHTTPParameterOutput().parse(body);
    HTTP::CTNHTTPGetAssetbagUrlOutput().parse(body);
    HTTP::CTNHttpGetMaterialUrlOutput().parse(body);
    HTTP::CTNHttpGetResourceByIDOutput().parse(body);
    HTTP::CTNHttpCreateResourceOutput().parse(body);
    HTTP::CTNHttpGetCloudTProjectOutput().parse(body);
    HTTP::CTNHttpUpdate3TProjectOutput().parse(body);
    HTTP::CTNHttpBatchQueryCloudProOutput().parse(body);
    HTTP::CTNHttpJobProgressOutput().parse(body);
    HTTP::CTNHttpVideoCreateOnServerOutput().parse(body);
    HTTP::CTNHTTPLoginOutput().parse(body);
    HTTP::CTNHTTPGetServicesCertificateOutput().parse(body);
    return 0;
}
