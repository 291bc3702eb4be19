#include "TestPackages.h"

#include "CVxAssetPackageManager.h"
#include "CVxStreamingContext.h"
#include "VxAssetPackageType.h"

#include <QDir>
#include <QFile>
#include <QImage>

QString installTestPackage(CVxStreamingContext& context, int type, const char* id, const QString& keys)
{
    return writeTestPackage(context.getAssetPackageManager()->assetPackageDir(type).toQString(), id, keys);
}

QString writeTestPackage(const QString& typeFolder, const char* id, const QString& keys)
{
    const QString folder = typeFolder + "/" + id;
    QFile info(folder + "/info.json");
    if (!QDir().mkpath(folder) || !info.open(QIODevice::WriteOnly))
        return QString();
    info.write(QStringLiteral("{\"uuid\": \"%1\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
                              "\"supportedAspectRatio\": \"16v9\"%2}")
                   .arg(QLatin1String(id), keys)
                   .toUtf8());
    return folder;
}

bool writeTestText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

const char kTestStickerId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kTestCompoundCaptionId[] = "7D1B2C3D-0000-4E5F-8A9B-0123456789AB";

bool installTestStickerAndCompoundCaption(CVxStreamingContext& context, const QString& sound)
{
    const QString sticker = installTestPackage(context, VxAssetTypeAnimatedSticker, kTestStickerId, QString());
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The folder outlives the test: another test of the process may have made it.
    QFile::remove(sticker + "/pop.m4a");
    if (sticker.isEmpty() || !red.save(sticker + "/red.png") || !QFile::copy(sound, sticker + "/pop.m4a")
        || !writeTestText(sticker + "/sticker.xml",
            "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"red.png\" clipStart=\"0\" "
            "clipDuration=\"4000\" width=\"300\" height=\"300\"/><audioTrack source=\"pop.m4a\"/></storyboard>"))
        return false;
    return writeTestCompoundCaption(
        context.getAssetPackageManager()->assetPackageDir(VxAssetTypeCompoundCaption).toQString());
}

bool writeTestCompoundCaption(const QString& typeFolder)
{
    const QString compound = writeTestPackage(typeFolder, kTestCompoundCaptionId,
        ", \"captions\": [{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"Title\", "
        "\"renderOrder\": 1}, {\"captionStyleFileBaseName\": \"sub\", \"placeholderText\": \"Sub\", "
        "\"renderOrder\": 0}]");
    for (const char* stem : { "/title.xml", "/sub.xml" })
        if (compound.isEmpty()
            || !writeTestText(compound + stem,
                "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" clipStart=\"0\" "
                "clipDuration=\"4000\" height=\"120\" color=\"1,1,1,1\"/></storyboard>"))
            return false;
    return true;
}
