#include "TNSuffixLists.h"

#include <QFileInfo>

const QStringList& speechAudioSuffixes()
{
    static const QStringList suffixes { QStringLiteral("acc"), QStringLiteral("m4a"), QStringLiteral("mp3"),
        QStringLiteral("wma"), QStringLiteral("wav"), QStringLiteral("ogg") };
    return suffixes;
}

const QStringList& speechVideoSuffixes()
{
    static const QStringList suffixes { QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("avi"),
        QStringLiteral("m4v"), QStringLiteral("mkv"), QStringLiteral("mpg"), QStringLiteral("f4v"),
        QStringLiteral("flv"), QStringLiteral("rmvb") };
    return suffixes;
}

const QStringList& animatedImageSuffixes()
{
    static const QStringList suffixes { QStringLiteral("webp"), QStringLiteral("gif") };
    return suffixes;
}

const QStringList& coverNameFilters()
{
    static const QStringList filters { QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.webp") };
    return filters;
}

bool isSpeechMediaFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return speechAudioSuffixes().contains(suffix) || speechVideoSuffixes().contains(suffix);
}

bool isAnimatedImageFile(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && animatedImageSuffixes().contains(file.suffix());
}
