#include "TNExportChoices.h"

namespace {

struct SResolutionRow {
    int shortSide;
    int bitrates[3];
};

const SResolutionRow kResolutionRows[] = {
    { 480, { 1500000, 4500000, 10000000 } },
    { 720, { 3000000, 10000000, 16000000 } },
    { 1080, { 6000000, 16000000, 25000000 } },
    { 1440, { 10000000, 25000000, 45000000 } },
    { 2160, { 20000000, 45000000, 65000000 } },
};
constexpr int kUnknownBitrate = 30000000;
const int kFrameRates[] = { 24, 25, 30, 50, 60 };

} // namespace

int exportBitrate(int resolutionIndex, int qualityIndex, int* shortSide)
{
    if (resolutionIndex < 0 || resolutionIndex >= int(std::size(kResolutionRows)))
        return kUnknownBitrate;
    const SResolutionRow& row = kResolutionRows[resolutionIndex];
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

QString estimatedSizeText(int videoBitrate, std::int64_t durationUs)
{
    // The encoders keep to the bitrates they are given (the software one to its average), so the
    // two streams make the file.
    const float bitrate = float(videoBitrate) + float(kExportAudioBitrate);
    const float bytes = bitrate * (float(durationUs) / 1000.0f / 1000.0f) * 0.125f;
    const int megabytes = int(bytes / 1024 / 1024);
    const float gigabytes = float(megabytes) / 1024;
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
    const float ratio = height == 0 ? 1.0f : float(double(width) / double(height));
    if (ratio >= 1)
        return shortSide;
    return int(float(shortSide) / ratio);
}

std::int32_t exportCompileFlags(bool hardEncoding)
{
    return hardEncoding ? 2080 : 2081;
}

bool isValidExportName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}
