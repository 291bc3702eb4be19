/*
 * Maps a record of the online list to its template file on disk and to the JSON description that
 * tiles and page exchange. The description takes its "srcPath" from onlineTemplateFile, so both
 * follow the same rule for zipped packages.
 */
#include "TNOnlineTemplateInfo.h"

#include "TNPackageFile.h"
#include "TNTemplateRatioFlag.h"

#include <QCoreApplication>
#include <QFileInfo>

bool isZipPackage(const QString& packagePath)
{
    // Looks at the text after the last dot and is case-sensitive: "a.b.zip" counts, "a.ZIP" does
    // not.
    return QFileInfo(packagePath).suffix() == QLatin1String("zip");
}

QString onlineTemplateFile(const STNEffectInfo& info)
{
    // The result can be empty for a zipped package, which callers must check before installing.
    return isZipPackage(info.packagePath) ? findPackageFile(info) : info.packagePath;
}

QJsonObject onlineTemplateInfo(const STNEffectInfo& info, bool chineseNames)
{
    QString creator = info.nickname;
    if (creator.isEmpty())
        creator = chineseNames ? QCoreApplication::translate("CTNTemplateListWidget", "zelvan technology")
                               : QStringLiteral("zelvan");
    // An empty Chinese description falls back to the general one; the name below has no such
    // fallback.
    const QString description
        = chineseNames && !info.descriptionZhCn.isEmpty() ? info.descriptionZhCn : info.description;
    // The duration is scaled from milliseconds to microseconds: 15000 becomes 15000000. As a
    // double it also holds products beyond 32 bits.
    return QJsonObject { { QStringLiteral("name"), chineseNames ? info.displayNameZhCn : info.displayName },
        { QStringLiteral("description"), description }, { QStringLiteral("srcPath"), onlineTemplateFile(info) },
        { QStringLiteral("creator"), creator }, { QStringLiteral("uuid"), info.id },
        { QStringLiteral("duration"), double(info.duration) * 1000 }, { QStringLiteral("useCount"), info.useNum },
        { QStringLiteral("footageCount"), info.shotNumber }, { QStringLiteral("cover"), info.coverPath },
        { QStringLiteral("defaultAspectRatio"), aspectRatioName(info.defaultAspectRatio) },
        { QStringLiteral("supportedAspectRatio"),
            aspectRatioNames(info.supportedAspectRatio).join(QLatin1Char('|')) } };
}
