/*
 * Translates the export dialog's entries into encoder values, estimates the file's size, and tells
 * whether a name can be used in a folder. The lookups bound-check their index and fall back to a
 * fixed value, so an entry of -1 does no harm. Both size functions go through estimatedBytes,
 * which keeps number and text in agreement. Nothing is remembered between calls, and only
 * checkExportName asks the file system.
 */
#include "TNExportChoices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

struct SResolutionRow {
    int shortSide;
    int bitrates[3];
};

// A row's position is the resolution index and a column's the quality index, so reordering either
// changes what an existing choice means.
const SResolutionRow kResolutionRows[] = {
    { 480, { 1500000, 4500000, 10000000 } },
    { 720, { 3000000, 10000000, 16000000 } },
    { 1080, { 6000000, 16000000, 25000000 } },
    { 1440, { 10000000, 25000000, 45000000 } },
    { 2160, { 20000000, 45000000, 65000000 } },
};
constexpr int kUnknownBitrate = 30000000;
const int kFrameRates[] = { 24, 25, 30, 50, 60 };

// What the folder's disk takes of a file name, in bytes; a folder not made yet is asked of its
// nearest parent that exists.
long longestFileName(const QString& folder)
{
    // The path is made absolute first, so that walking up from a relative folder still ends at the
    // root. With only /home/a existing, /home/a/new/sub is asked of /home/a.
    QFileInfo existing(QDir(folder).absolutePath());
    while (!existing.isDir() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const long longest = ::pathconf(QFile::encodeName(existing.absoluteFilePath()).constData(), _PC_NAME_MAX);
    // pathconf answers -1 both on failure and where there is no limit; the system's usual NAME_MAX
    // stands in for either.
    return longest > 0 ? longest : NAME_MAX;
}

bool fits(const QString& name, const QString& folder, const QString& suffix, long longestName)
{
    // Limits count encoded bytes, not characters: in UTF-8 a Chinese character takes three.
    const QByteArray fileName = QFile::encodeName(name + suffix);
    // The whole path, with its separator and the system's closing zero byte.
    const int path = QFile::encodeName(QDir(folder).absolutePath()).size() + 1 + fileName.size() + 1;
    return fileName.size() <= longestName && path <= PATH_MAX;
}

// The encoders keep to the bitrates they are given (the software one to its average), so the two
// streams make the file.
float estimatedBytes(int videoBitrate, std::int64_t durationUs)
{
    const float bitrate = float(videoBitrate) + float(kExportAudioBitrate);
    // Bits to bytes over the seconds: 16000000 video plus 128000 sound for 60 s is 16128000 * 60 /
    // 8 = 120960000 bytes.
    return bitrate * (float(durationUs) / 1000.0f / 1000.0f) * 0.125f;
}

} // namespace

int exportBitrate(int resolutionIndex, int qualityIndex, int* shortSide)
{
    if (resolutionIndex < 0 || resolutionIndex >= int(std::size(kResolutionRows)))
        return kUnknownBitrate;
    const SResolutionRow& row = kResolutionRows[resolutionIndex];
    // Written before the quality is checked, so an unknown quality still yields a usable short
    // side.
    if (shortSide)
        *shortSide = row.shortSide;
    if (qualityIndex < 0 || qualityIndex >= int(std::size(row.bitrates)))
        return kUnknownBitrate;
    return row.bitrates[qualityIndex];
}

int exportFrameRate(int frameRateIndex)
{
    if (frameRateIndex < 0 || frameRateIndex >= int(std::size(kFrameRates)))
        return 30;
    return kFrameRates[frameRateIndex];
}

QString exportSuffix(int formatIndex)
{
    return formatIndex == 1 ? QStringLiteral(".mov") : QStringLiteral(".mp4");
}

std::int64_t estimatedSizeBytes(int videoBitrate, std::int64_t durationUs)
{
    return std::int64_t(estimatedBytes(videoBitrate, durationUs));
}

QString estimatedSizeText(int videoBitrate, std::int64_t durationUs)
{
    const float bytes = estimatedBytes(videoBitrate, durationUs);
    // Whole megabytes, rounded down: 120960000 bytes give 115. The gigabytes are derived from this
    // rounded number.
    const int megabytes = int(bytes / 1024 / 1024);
    const float gigabytes = float(megabytes) / 1024;
    // Exactly 1024 megabytes is not above 1 and shows as "1024 M"; 4608 megabytes show as "4.5 G".
    if (gigabytes > 1)
        return QString::number(gigabytes, 'g', 2) + QStringLiteral(" G");
    if (megabytes > 0)
        return QString::number(megabytes) + QStringLiteral(" M");
    return QString::number(bytes / 1024, 'g', 6) + QStringLiteral(" KB");
}

QString exportDurationText(std::int64_t durationUs)
{
    const std::int64_t minutes = durationUs / 60000000;
    const std::int64_t seconds = durationUs / 1000000 - minutes * 60;
    // Tenths are cut, not rounded: 83456789 gives 834.56 - 830, so 4, and with 1 minute and 23
    // seconds the text is "1min23.4s". A zero tenth is left out.
    const int tenths = int(double(durationUs) / 100000.0 - double(durationUs / 1000000) * 10);
    QString secondsText = QString::number(seconds);
    if (tenths > 0)
        secondsText += QLatin1Char('.') + QString::number(tenths);
    if (minutes > 0)
        return QString::number(minutes) + QStringLiteral("min") + secondsText + QLatin1Char('s');
    return secondsText + QLatin1Char('s');
}

int exportCompileHeight(int shortSide, std::uint32_t width, std::uint32_t height)
{
    // A timeline without height counts as square, which avoids the division by zero and yields the
    // short side.
    const float ratio = height == 0 ? 1.0f : float(double(width) / double(height));
    if (ratio >= 1)
        return shortSide;
    // For 1080 x 1920 the ratio is 0.5625, and a short side of 1080 becomes a height of 1920.
    return int(float(shortSide) / ratio);
}

std::int32_t exportCompileFlags(bool hardEncoding)
{
    // These equal kHardwareCompileFlags and kSoftwareCompileFlags, so a change to one pair must
    // reach the other.
    return hardEncoding ? 2080 : 2081;
}

STNExportNameCheck checkExportName(const QString& name, const QString& folder, const QString& suffix)
{
    if (name.isEmpty())
        return { ETNExportNameProblem::Empty };
    if (name.trimmed().isEmpty())
        return { ETNExportNameProblem::OnlySpaces };
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return { ETNExportNameProblem::Separator };
    // An empty name would pass this test too (0 dots of 0 characters), hence the earlier check for
    // it.
    if (name.count(QLatin1Char('.')) == name.size())
        return { ETNExportNameProblem::OnlyDots };
    const long longestName = longestFileName(folder);
    if (fits(name, folder, suffix, longestName))
        return {};
    // Besides naming the folder as the cause, this guarantees that the loop below ends: an empty
    // name is known to fit.
    if (!fits(QString(), folder, suffix, longestName))
        return { ETNExportNameProblem::FolderTooLong };
    // Whole characters go from the end, a pair of surrogates as one.
    QString shorter = name;
    int over = 0;
    // Trims a copy to count the excess in characters. With a limit of 255 bytes and ".mp4", 260
    // ASCII letters must shrink to 251, so the count is 9.
    while (!fits(shorter, folder, suffix, longestName)) {
        shorter.chop(shorter.size() > 1 && shorter.at(shorter.size() - 1).isLowSurrogate() ? 2 : 1);
        ++over;
    }
    return { ETNExportNameProblem::TooLong, over };
}
