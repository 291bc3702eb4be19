// Reads arbitrary bytes as an interflow "info.json": its inner assets and footage slots read and
// the slots' addresses rewritten. What is no JSON object is refused with empty outputs and the file
// left as it was; a rewrite changes nothing but the footage groups.
#include "CTNJsonUtils.h"
#include "FuzzScratchFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const CFuzzScratchFolder scratch("fuzz-interflow-info");
    g_scratch = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = g_scratch->write("info.json", data, size).toQString();
    const QByteArray input = contentOf(path);
    const QJsonDocument document = QJsonDocument::fromJson(input);
    const bool isObject = document.isObject();

    QList<STNInnerAssetGroup> assets;
    if (!CTNJsonUtils::getAssetInfo(path, assets) && !assets.isEmpty())
        std::abort();
    if (!isObject && !assets.isEmpty())
        std::abort();
    QList<STNFootageGroup> footage;
    if (!CTNJsonUtils::getFootageInfoFromInterflowJson(path, footage) && !footage.isEmpty())
        std::abort();
    if (!isObject && !footage.isEmpty())
        std::abort();

    QMap<QString, QString> urls;
    for (const STNFootageGroup& group : footage) {
        for (const STNFootageInfo& slot : group.infos)
            urls.insert(group.aspectRatio + QLatin1Char('|') + slot.id, QStringLiteral("https://host/f|R"));
    }
    urls.insert(QStringLiteral("16v9|F1"), QStringLiteral("https://host/f1|R1"));
    const bool updated = CTNJsonUtils::updateFootagePathForInfoJson(path, urls);
    if (!updated && contentOf(path) != input)
        std::abort();
    if (updated) {
        // Only slot addresses change: the rewritten file reads the same members elsewhere.
        QJsonObject before = document.object();
        QJsonObject after = QJsonDocument::fromJson(contentOf(path)).object();
        if (!isObject || after.size() != before.size())
            std::abort();
        before.remove(QStringLiteral("footageInfos"));
        after.remove(QStringLiteral("footageInfos"));
        if (before != after)
            std::abort();
    }
    return 0;
}
