// Reads arbitrary text as a page of the material centre's template list and shows each entry on a
// template tile as the list does, in both languages of the list: no crash, every entry names its
// template by its id, the template file and cover it names stay in the list's folder, and its
// ratios are known ratio names.
#include "CTNHttpMaterialOutputs.h"
#include "CTNListWdigetItemTemplate.h"
#include "TNOnlineTemplateInfo.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); Qt's offscreen platform
// leaves its screen and font database behind at exit, and fontconfig keeps the caches that the
// tile's labels fill.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\nleak:QPlatformScreen\nleak:libqoffscreen.so\nleak:QFontDatabase\nleak:QFontCache\n"
           "leak:libfontconfig.so\n";
}

namespace {

const QString kFolder = QStringLiteral("/cache/templates/");
const QStringList kRatioNames { QStringLiteral("16v9"), QStringLiteral("1v1"), QStringLiteral("9v16"),
    QStringLiteral("4v3"), QStringLiteral("3v4"), QStringLiteral("18v9"), QStringLiteral("9v18"),
    QStringLiteral("2d39v1"), QStringLiteral("2d55v1"), QStringLiteral("21v9"), QStringLiteral("9v21"),
    QStringLiteral("6v7"), QStringLiteral("7v6") };

CTNListWdigetItemTemplate* g_tile = nullptr;

void requireInside(const QString& path)
{
    if (!path.isEmpty() && !QDir::cleanPath(path).startsWith(kFolder))
        std::abort();
}

void check(const STNEffectInfo& entry, const QJsonObject& info)
{
    if (info.value(QStringLiteral("uuid")).toString() != entry.id)
        std::abort();
    requireInside(info.value(QStringLiteral("srcPath")).toString());
    requireInside(info.value(QStringLiteral("cover")).toString());
    if (!kRatioNames.contains(info.value(QStringLiteral("defaultAspectRatio")).toString()))
        std::abort();
    const QString supported = info.value(QStringLiteral("supportedAspectRatio")).toString();
    for (const QString& name : supported.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!kRatioNames.contains(name))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    static CTNListWdigetItemTemplate tile(nullptr, nullptr);
    g_tile = &tile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const int authed : { 0, 1 }) {
        HTTP::CTNHTTPGetEffectInfoOutput page;
        page.folder = kFolder;
        page.requestAuthed = authed;
        if (!page.parse(body))
            continue;
        for (const STNEffectInfo& entry : page.effectList) {
            for (const bool chinese : { false, true }) {
                const QJsonObject info = onlineTemplateInfo(entry, chinese);
                check(entry, info);
                g_tile->setTemplateInfo(info);
            }
        }
    }
    return 0;
}
