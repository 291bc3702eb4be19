// The uploaded project's description file, read back as the server reads it.
#include "CTNEngineManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using Info = CTNEngineManager::InteractProjectInfo;
using Footage = CTNEngineManager::InteractFootage;

// Each element as "name attr=value ..." in document order; empty when the file is not well formed.
QStringList readBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QStringList elements;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString line = reader.name().toString();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            line += " " + attribute.name().toString() + "=" + attribute.value().toString();
        elements << line;
    }
    return reader.hasError() ? QStringList() : elements;
}

TEST(CTNEngineManagerInteractTest, TheRecordIsWrittenAndReadsBackEqual)
{
    QTemporaryDir folder;
    const QString odd = QString::fromUtf8("\"Caf\u00e9\" & <co> 'x'\n\ttab \xF0\x9F\x8E\xAC");
    const struct {
        const char* name;
        Info info;
        QStringList expected;
    } cases[] = {
        { "empty lists", { "https://h/p", "UUID", "16v9", 2, {}, {} },
            { "interactpro projectUrl=https://h/p aspectRatio=16v9 sizeLevel=2 projectUuid=UUID" } },
        { "empty ids skipped",
            { "https://h/p", "UUID", "9v16", 0, { "A1", "", "A2" },
                { { "F1", "/m/a.png", "internal", "a.png" }, { "", "/m/b.png", "internal", "b.png" },
                    { "F2", "/m/c.mp4", "Internal", "c.mp4" } } },
            { "interactpro projectUrl=https://h/p aspectRatio=9v16 sizeLevel=0 projectUuid=UUID", "assets",
                "asset id=A1", "asset id=A2", "footages",
                "footage footageId=F1 type=internal extraData=a.png path=/m/a.png", "footage footageId=F2 path=/m/c.mp4" } },
        { "text to escape", { odd, odd, odd, -1, { odd }, { { odd, odd, "internal", odd } } },
            { "interactpro projectUrl=" + odd + " aspectRatio=" + odd + " sizeLevel=-1 projectUuid=" + odd, "assets",
                "asset id=" + odd, "footages",
                "footage footageId=" + odd + " type=internal extraData=" + odd + " path=" + odd } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString("made/%1/interact.xml").arg(c.name));
        ASSERT_TRUE(CTNEngineManager::writeInteractProjectXml(path, c.info));
        EXPECT_EQ(readBack(path), c.expected);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
}

TEST(CTNEngineManagerInteractTest, TextXmlCannotHoldOrAMissingAddressWritesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("interact.xml");
    const Info good { "https://h/p", "UUID", "16v9", 1, {}, {} };
    ASSERT_TRUE(CTNEngineManager::writeInteractProjectXml(path, good));
    const QStringList before = readBack(path);
    Info control = good;
    control.assetIds = QStringList { QString("A") + QChar(0x1) };
    Info surrogate = good;
    surrogate.footages = { { "F1", QString(QChar(0xD800)), "", "" } };
    Info noAddress = good;
    noAddress.projectUrl.clear();
    for (const Info& bad : { control, surrogate, noAddress })
        EXPECT_FALSE(CTNEngineManager::writeInteractProjectXml(path, bad));
    EXPECT_EQ(readBack(path), before);
    EXPECT_FALSE(CTNEngineManager::writeInteractProjectXml(folder.filePath("other.xml"), control));
    EXPECT_FALSE(QFile::exists(folder.filePath("other.xml")));
    EXPECT_FALSE(CTNEngineManager::writeInteractProjectXml(QString(), good));
}

} // namespace
