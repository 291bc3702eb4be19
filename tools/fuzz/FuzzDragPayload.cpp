// Reads arbitrary bytes as the "clipvideomimedata" payload of a material drag while a drag of two
// records runs: only those two records may come back, as copies, whatever the bytes name.
#include "CTNAssetDragRegistry.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// The records hold pictures, which need the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    STNAssetItemInfo video;
    video.type = ITEM_VIDEO;
    video.displayName = QStringLiteral("video");
    STNAssetItemInfo sound;
    sound.type = ITEM_AUDIO;
    sound.displayName = QStringLiteral("sound");
    const CTNAssetDragRegistry::CRegistration drag({ &video, &sound });
    const QByteArray payload(reinterpret_cast<const char*>(data), int(size));
    for (const STNAssetItemInfo& record : CTNAssetDragRegistry::resolve(payload))
        if (record.displayName != video.displayName && record.displayName != sound.displayName)
            std::abort();
    return 0;
}
