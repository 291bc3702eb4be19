// Reads arbitrary bytes as a cloud project's "ProInfo.json": no local path that comes of it leads
// outside the draft folder and the cache, and no inner asset keeps an id or type that is no single
// name.
#include "CTNSDKCommonInterface.h"
#include "TNProInfoFile.h"
#include "TNSingleName.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kFolder = QStringLiteral("/drafts/0F0F0F0F-0000-4000-8000-000000000000");

void expectInside(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : kFolder + QLatin1Char('/') + path);
    if (!clean.startsWith(kFolder + QLatin1Char('/'))
        && !clean.startsWith(QDir::cleanPath(CTNSDKCommonInterface::getCacheDir()) + QLatin1Char('/')))
        std::abort();
}

} // namespace

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SProjectInfo project = readProInfoText(QByteArray(reinterpret_cast<const char*>(data), int(size)), kFolder);
    expectInside(project.jsoninfoPath);
    expectInside(project.tempalePath);
    expectInside(project.coverPath);
    for (const STNFootageGroup& group : project.footageInfos) {
        for (const STNFootageInfo& footage : group.infos)
            expectInside(footage.strFilePath);
    }
    for (const STNInnerAssetGroup& group : project.innerAssets) {
        for (const STNInnerAssetInfo& asset : group.assets) {
            expectInside(asset.strFilePath);
            if ((!asset.uuid.isEmpty() && !isSingleName(asset.uuid))
                || (!asset.type.isEmpty() && !isSingleName(asset.type)))
                std::abort();
        }
    }
    return 0;
}
