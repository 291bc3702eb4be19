/*
 * Works out names, paths, conversion heights and ratio flags for the footage a template export
 * gathers, and copies whole files. Nothing is remembered between calls: the naming function works
 * on the counters and the name set its caller passes in, so one pair has to serve a whole
 * gathering for the names to stay distinct. A refusal comes back as an empty string or false,
 * which the caller has to check before using the result.
 */
#include "TNTemplateFootageFiles.h"

#include "TNTemplateRatioFlag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

QString footageCountedName(const QString& base, int count, const QString& ratio, const QString& suffix)
{
    return base + QLatin1Char('_') + QString::number(count) + QLatin1Char('_') + ratio + QLatin1Char('.') + suffix;
}

} // namespace

QString templateFootageName(const QString& sourcePath, const QString& ratio, const QString& suffix,
    QMap<QString, int>& useCounts, QSet<QString>& usedNames)
{
    const QFileInfo source(sourcePath);
    const QString base = source.completeBaseName();
    if (source.fileName().isEmpty() || base.isEmpty())
        return QString();
    // The reference stays bound to the map's entry, created as 0 for a new path, so the increments
    // below are kept for the next call.
    int& uses = useCounts[sourcePath];
    QString name;
    // For "clip_9v16" in 9v16 with suffix mp4, the first use gives clip_9v16.mp4 and the second
    // clip_9v16_1_9v16.mp4.
    if (base.contains(ratio))
        name = uses == 0 ? base + QLatin1Char('.') + suffix : footageCountedName(base, uses, ratio, suffix);
    else
        name = uses == 0 ? base + QLatin1Char('_') + ratio + QLatin1Char('.') + suffix
                         : footageCountedName(base, uses, ratio, suffix);
    ++uses;
    // With a/clip.mp4 and b/clip.mp4 in 16v9, the second file also starts at clip_16v9.mp4, finds
    // it taken and gets clip_1_16v9.mp4; its counter then stands at 2.
    while (usedNames.contains(name))
        name = footageCountedName(base, uses++, ratio, suffix);
    usedNames.insert(name);
    return name;
}

bool usesWholeFile(std::int64_t trimIn, std::int64_t trimOut, std::int64_t duration)
{
    // For a duration of 1000000, a trimOut of 999999 still counts as the end and 999998 does not.
    // An unknown duration of 0 or less never counts as whole.
    return trimIn <= 0 && duration > 0 && trimOut >= duration - 1;
}

int templateConversionHeight(int width, int height, int rotation)
{
    // An odd number of quarter turns exchanges the sides, so 1920x1080 with rotation 1 is judged
    // as the portrait picture 1080x1920.
    if (rotation == 1 || rotation == 3)
        std::swap(width, height);
    // 1080x1920 gives 1920 / 1080 * 720 = 1280; fractions are cut off. The test for zero keeps the
    // division from running on a missing width.
    if (width < height && width != 0)
        return static_cast<int>(static_cast<float>(height) / width * 720);
    return 720;
}

QString plainAddressSuffix(const QString& address)
{
    // Anchored to the whole suffix: "$" alone also matches before a final newline.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]+")));
    const QString suffix = QFileInfo(QUrl(address).path()).suffix();
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

QString fileInsideFolder(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    // The canonical path is empty for a folder that does not exist, so the folder has to be made
    // before this is called.
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    if (resolvedFolder.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    // A link of that name already there may point anywhere.
    const QFileInfo file(path);
    // isSymLink also catches a link whose target is missing, which an existence test would pass
    // over.
    if (file.isSymLink() || QFileInfo(file.absolutePath()).canonicalFilePath() != resolvedFolder)
        return QString();
    return path;
}

bool copyWholeFootageFile(const QString& source, const QString& target)
{
    std::error_code error;
    // Without copy options an existing target is an error, and the error_code overload reports it
    // here instead of throwing.
    const bool copied = std::filesystem::copy_file(
        QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error);
    return copied && !error;
}

int templateDescriptionRatioFlag(const QString& ratio)
{
    constexpr int kDescribedFlags = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 512 | 1024;
    const int flag = TNTemplateRatioFlag(ratio);
    // The flag lookup accepts a name that merely contains a ratio: "11v1" finds the flag of "1v1".
    // Turning the flag back into its name and comparing rejects such a match, which then gets 1.
    return (flag & kDescribedFlags) != 0 && aspectRatioName(flag) == ratio ? flag : 1;
}
