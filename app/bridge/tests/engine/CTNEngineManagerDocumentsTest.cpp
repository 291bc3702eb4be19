// The bridge's helpers for drafts and exports: the whole document of a timeline, the cloud project
// ids it remembers and the highest of a list of versions.
#include "BridgeTesting.h"
#include "CTNTimeline.h"

#include <QXmlStreamReader>

namespace {

using CTNEngineManagerDocumentsTest = BridgeTest;

TEST_F(CTNEngineManagerDocumentsTest, ATimelinesDocumentIsAWholeProjectDocument)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
    const QByteArray xml = bridge()->getTimelineXmlData(main.data(), 1234, {}, {});
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("TNProject"));
    EXPECT_EQ(reader.attributes().value(QLatin1String("rulerDuration")), QLatin1String("1234"));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Indented by the writer.
    EXPECT_TRUE(xml.contains("\n    <draftSettings>"));
}

TEST_F(CTNEngineManagerDocumentsTest, CloudProjectIdsAreRememberedByUuid)
{
    bridge()->setCloudProjectIds(QStringLiteral("u1"), QStringLiteral("id1"));
    bridge()->setCloudProjectIds(QStringLiteral("u2"), QStringLiteral("id2"));
    bridge()->setCloudProjectIds(QStringLiteral("u1"), QStringLiteral("id1b"));
    EXPECT_EQ(bridge()->getCurrentCloudProjectUuid(), QStringLiteral("u1"));
    EXPECT_EQ(bridge()->getCloudProjectId(QStringLiteral("u1")), QStringLiteral("id1b"));
    EXPECT_EQ(bridge()->getCloudProjectId(QStringLiteral("u2")), QStringLiteral("id2"));
    EXPECT_TRUE(bridge()->getCloudProjectId(QStringLiteral("u3")).isEmpty());
    EXPECT_TRUE(bridge()->getCloudProjectId(QString()).isEmpty());
    // An empty uuid makes no entry and keeps the others.
    bridge()->setCloudProjectIds(QString(), QStringLiteral("id0"));
    EXPECT_TRUE(bridge()->getCurrentCloudProjectUuid().isEmpty());
    EXPECT_TRUE(bridge()->getCloudProjectId(QString()).isEmpty());
    EXPECT_EQ(bridge()->getCloudProjectId(QStringLiteral("u2")), QStringLiteral("id2"));
}

TEST(CTNEngineManagerVersionTest, TheHighestVersionCountsTheFirstThreeNumbers)
{
    const struct {
        QStringList versions;
        const char* highest;
    } cases[] = {
        { { "2.18.0", "3.3.0", "2.19.0" }, "3.3.0" },
        { { "0.0.0" }, "" },
        { { "3.3", "1.0.0" }, "1.0.0" },
        { { "1.2.3.9", "1.2.3.1" }, "1.2.3.9" },
        { { "1.10.0", "1.9.9" }, "1.10.0" },
        { { "x.1.0", "0.0.5" }, "x.1.0" },
        { { "", "0.0.1" }, "0.0.1" },
        { {}, "" },
    };
    for (const auto& list : cases)
        EXPECT_EQ(CTNEngineManager::getHighestVersion(list.versions), QLatin1String(list.highest))
            << list.versions.join(QLatin1Char(',')).toStdString();

    // Of two equal versions the first is kept.
    const QString first = QStringLiteral("2.0.0.first");
    const QString second = QStringLiteral("2.0.0.second");
    EXPECT_EQ(CTNEngineManager::getHighestVersion({ first, second }), first);
}

} // namespace
