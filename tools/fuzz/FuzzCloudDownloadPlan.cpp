// Reads arbitrary bytes as a downloaded cloud project's "info.json" into the download's footage
// and package items: every local path that comes of it stays inside the draft folder, and the
// materials' answer is played by one that names every asset with an address of the file's own.
#include "CTNSDKCommonInterface.h"
#include "FuzzScratchFolder.h"
#include "TNCloudDownloadPlan.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

namespace {

const CFuzzScratchFolder* g_scratch = nullptr;
const QString kDraft = QStringLiteral("0F0F0F0F-0000-4000-8000-000000000000");

void expectInsideDraft(const QString& path)
{
    const QString folder = QDir::cleanPath(CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + kDraft);
    if (!QDir::cleanPath(path).startsWith(folder + QLatin1Char('/')))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const CFuzzScratchFolder scratch("fuzz-cloud-download-plan");
    g_scratch = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = g_scratch->write("info.json", data, size).toQString();
    SProjectInfo info;
    info.draftUuid = kDraft;
    TNCloudFileMap files;
    collectFootageFiles(info, path, {}, files);
    QList<STNInnerAssetGroup> groups;
    if (readInnerAssetGroups(path, groups)) {
        QMap<QString, STNMaterialUrlInfo> materials;
        for (const STNInnerAssetGroup& group : groups) {
            for (const STNInnerAssetInfo& asset : group.assets)
                materials[asset.uuid].packageUrl = asset.url;
        }
        collectInnerAssetFiles(info, groups, materials, files);
    }
    for (const QString& localPath : qAsConst(files))
        expectInsideDraft(localPath);
    readAspectRatios(info, path);
    return 0;
}
