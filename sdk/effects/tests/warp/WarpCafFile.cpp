#include "WarpCafFile.h"

#include "VxTestCafBytes.h"
#include "VxTestImageFiles.h"

#include <QFile>

bool WriteWarpCafFile(const QString& path, const std::vector<QImage>& frames)
{
    if (frames.empty())
        return false;
    STestCafFile file;
    file.width = std::uint32_t(frames.front().width());
    file.height = std::uint32_t(frames.front().height());
    file.frameRateNum = kWarpCafFramesPerSecond;
    for (const QImage& frame : frames) {
        const CVxByteArray png = VxImageFileBytes(frame, "PNG");
        file.payloads.emplace_back(png.constData(), std::size_t(png.size()));
    }
    const std::string bytes = VxTestCafBytes(file);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}
