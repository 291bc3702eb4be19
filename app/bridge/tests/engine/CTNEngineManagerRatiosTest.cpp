// The aspect ratios of a project: a timeline's shape as a ratio code, the nearest ratio of any
// shape, the saved document of each ratio and the switch of the main timeline to one of them.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "ITNDraftRatioNames.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using CTNEngineManagerRatiosTest = BridgeTest;

QSize sizeOf(const CTNTimeline& timeline)
{
    return QSize(int(timeline.getVideoResolution().width), int(timeline.getVideoResolution().height));
}

TEST_F(CTNEngineManagerRatiosTest, TheMainTimelinesShapeGivesItsRatioOrIsFittedToTheNearest)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(false);
    ASSERT_TRUE(main);
    const struct {
        QSize size;
        int code;
        int fittedCode;
        QSize fittedSize;
    } cases[] = {
        { { 1920, 1080 }, 1, 1, { 1920, 1080 } },
        { { 1368, 768 }, 1, 1, { 1368, 768 } },
        { { 1080, 1920 }, 5, 5, { 1080, 1920 } },
        { { 3840, 1644 }, 6, 6, { 3840, 1644 } },
        { { 1280, 544 }, 0, 6, { 1680, 720 } },
        { { 2560, 1080 }, 0, 6, { 1680, 720 } },
        { { 1000, 1000 }, 3, 3, { 1000, 1000 } },
        { { 720, 1440 }, 9, 9, { 720, 1440 } },
        { { 1000, 2200 }, 0, 7, { 720, 1680 } },
    };
    for (const auto& shape : cases) {
        ASSERT_TRUE(main->changeVideoSize(std::uint32_t(shape.size.width()), std::uint32_t(shape.size.height()), 0));
        EXPECT_EQ(bridge()->getTimelineRatioType(false, false), shape.code)
            << shape.size.width() << "x" << shape.size.height();
        EXPECT_EQ(sizeOf(*main), shape.size) << "classifying changes nothing";
        EXPECT_EQ(bridge()->getTimelineRatioType(false, true), shape.fittedCode);
        EXPECT_EQ(sizeOf(*main), shape.fittedSize);
        CVxRefPtr<CVxProjTimeline> sdkTimeline;
        main->getVxsTimeline(&sdkTimeline);
        EXPECT_EQ(sdkTimeline->videoSettings().width, std::uint32_t(shape.fittedSize.width()));
    }
    // There is no template timeline: no shape, no match and nothing fitted.
    EXPECT_EQ(bridge()->getTimelineRatioType(true, true), 0);
    EXPECT_EQ(sizeOf(*main), QSize(720, 1680));
}

TEST_F(CTNEngineManagerRatiosTest, WithoutAMainTimelineThereIsNoRatio)
{
    EXPECT_EQ(bridge()->getTimelineRatioType(false, true), 0);
    EXPECT_EQ(bridge()->getTimelineRatioType(true, false), 0);
}

// Template mode builds no main timeline: the template's own shape still gives its ratio.
TEST_F(CTNEngineManagerRatiosTest, ATemplateTimelineHasItsRatioWithoutAMainTimeline)
{
    QTemporaryDir folder;
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(folder.path())), kFillableTemplateId);
    ASSERT_TRUE(bridge()->createTemplateTimeline(kFillableTemplateId, 0));
    ASSERT_FALSE(bridge()->getMainTimeline());
    EXPECT_EQ(bridge()->getTimelineRatioType(true, false), 1);
    EXPECT_EQ(bridge()->getTimelineRatioType(true, true), 1);
    EXPECT_EQ(bridge()->getTimelineRatioType(false, true), 0);
    bridge()->releaseTemplateTimeline();
}

TEST(CTNEngineManagerNearestRatioTest, AnyShapeHasANearestRatioAndALaterOneWinsATie)
{
    const struct {
        float ratio;
        int code;
        const char* name;
    } cases[] = {
        { 1.78f, 1, "16v9" },
        { 0.56f, 5, "9v16" },
        { 2.4f, 6, "21v9" },
        { 0.43f, 7, "9v21" },
        { 1.9f, 8, "18v9" },
        { 1.0f, 3, "1v1" },
        { 1.5f, 2, "4v3" },
        { 100.0f, 6, "21v9" },
        { 0.0f, 7, "9v21" },
        // Halfway between 3:4 and 1:1, and between 1:2 and 9:16: the one compared later wins.
        { 0.875f, 4, "3v4" },
        { 0.53125f, 9, "9v18" },
    };
    for (const auto& shape : cases) {
        QString name = QStringLiteral("stale");
        EXPECT_EQ(CTNEngineManager::getNearestRatioType(shape.ratio, name), shape.code) << shape.ratio;
        EXPECT_EQ(name, QLatin1String(shape.name)) << shape.ratio;
    }
}

TEST(CTNEngineManagerRatioSizeTest, EachCodeHasItsFittedSize)
{
    const QSize current(1000, 500);
    const struct {
        int code;
        QSize size;
    } cases[] = { { 0, current }, { 1, { 1280, 720 } }, { 2, { 960, 720 } }, { 3, { 720, 720 } }, { 4, { 720, 960 } },
        { 5, { 720, 1280 } }, { 6, { 1680, 720 } }, { 7, { 720, 1680 } }, { 8, { 1440, 720 } }, { 9, { 720, 1440 } },
        { 10, { 0, 0 } }, { -1, { 0, 0 } } };
    for (const auto& ratio : cases)
        EXPECT_EQ(CTNEngineManager::getRatioVideoSize(ratio.code, current), ratio.size) << ratio.code;
}

TEST_F(CTNEngineManagerRatiosTest, ASavedRatioKeepsItsDefaultFlag)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
    QStringList announced;
    QObject::connect(bridge(), &CTNEngineManager::signal_defaultRatioChanged,
        [&](const QString& ratio) { announced.append(ratio); });
    bridge()->setDefaultRatio(QStringLiteral("9v16"));
    bridge()->saveRatioTimelineData(QStringLiteral("9v16"), main.data(), 5000, {}, {});
    bridge()->saveRatioTimelineData(QStringLiteral("1v1"), main.data(), 0, {}, {});
    bridge()->setDefaultRatio(QStringLiteral("1v1"));
    bridge()->saveRatioTimelineData(QStringLiteral("9v16"), main.data(), 0, {}, {});
    EXPECT_EQ(announced, QStringList({ QStringLiteral("9v16"), QStringLiteral("1v1") }));

    const QMap<QString, CTNEngineManager::RatioTimelineData>& data = bridge()->getRatioTimelineData();
    ASSERT_EQ(data.size(), 2);
    EXPECT_TRUE(data[QStringLiteral("9v16")].isDefault);
    EXPECT_FALSE(data[QStringLiteral("1v1")].isDefault);
    EXPECT_EQ(data[QStringLiteral("9v16")].ratioName, QStringLiteral("9v16"));
    EXPECT_EQ(data[QStringLiteral("9v16")].projectXml,
        bridge()->getTimelineXmlData(main.data(), 0, QStringList(), QStringList()));

    bridge()->removeRatioTimelineData(QStringLiteral("9v16"));
    bridge()->removeRatioTimelineData(QStringLiteral("4v3"));
    EXPECT_EQ(bridge()->getRatioTimelineData().keys(), QStringList({ QStringLiteral("1v1") }));
    // Opening no cloud project empties the ratio data.
    bridge()->setCloudProjectIds(QString(), QString());
    EXPECT_TRUE(bridge()->getRatioTimelineData().isEmpty());
}

TEST_F(CTNEngineManagerRatiosTest, SwitchingToASavedRatioRebuildsTheMainTimelineAtItsSize)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
    ASSERT_TRUE(main);
    EXPECT_EQ(bridge()->switchRatioTimeline(QStringLiteral("9v16")), main) << "a ratio without a document";

    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 });

    CVxRefPtr<CVxProjTimeline> outgoing;
    main->getVxsTimeline(&outgoing);
    const QSharedPointer<CTNTimeline> switched = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(switched);
    EXPECT_NE(switched, main);
    EXPECT_EQ(bridge()->getMainTimeline(), switched);
    EXPECT_EQ(sizeOf(*switched), QSize(720, 1280));
    CVxRefPtr<CVxProjTimeline> incoming;
    switched->getVxsTimeline(&incoming);
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->videoSettings().height, 1280u);
    // A rebuilt timeline keeps the rate it was made with.
    EXPECT_EQ(incoming->frameRate().num, 30);
    EXPECT_FALSE(CVxStreamingContext::getInstance()->findTimelineInfo(outgoing.get())) << "the outgoing timeline";
}

// The rate a project document gives its timeline, as "num/den"; empty without one.
QString documentFrameRate(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("timeline"))
            return reader.attributes().value(QLatin1String("fps")).toString();
    }
    return QString();
}

// A draft's timeline keeps one rate however it came to be: made new, rebuilt for another ratio from
// a document of another rate and back, and opened again from what it saved.
TEST_F(CTNEngineManagerRatiosTest, ADraftKeepsOneFrameRateThroughRatioSwitchesAndReopens)
{
    const auto saved = [&](const QSharedPointer<CTNTimeline>& timeline) {
        return documentFrameRate(bridge()->getTimelineXmlData(timeline.data(), 0, QStringList(), QStringList()))
            .toStdString();
    };
    const QSharedPointer<CTNTimeline> made = bridge()->createMainTimeline(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(saved(made), "30/1") << "made new";
    bridge()->saveRatioTimelineData(QStringLiteral("16v9"), made.data(), 0, {}, {});
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 });

    const QSharedPointer<CTNTimeline> portrait = bridge()->switchRatioTimeline(QStringLiteral("9v16"));
    ASSERT_TRUE(portrait);
    EXPECT_EQ(saved(portrait), "30/1") << "switched to 9:16";
    const QSharedPointer<CTNTimeline> back = bridge()->switchRatioTimeline(QStringLiteral("16v9"));
    ASSERT_TRUE(back);
    const QByteArray document = bridge()->getTimelineXmlData(back.data(), 0, QStringList(), QStringList());
    EXPECT_EQ(documentFrameRate(document).toStdString(), "30/1") << "switched back";

    bridge()->releaseMainTimeline();
    const QSharedPointer<CTNTimeline> reopened
        = bridge()->readProject(document, bridge()->createMainTimeline(false), nullptr, nullptr);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(saved(reopened), "30/1") << "opened again";
}

TEST_F(CTNEngineManagerRatiosTest, DocumentsWithoutATimelineRebuildNothing)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
    EXPECT_FALSE(bridge()->createAspectRatioTimelineByData(QStringLiteral("1v1"), QByteArray()));
    const QByteArray noTimeline("<?xml version=\"1.0\"?><TNProject version=\"1.4.1\" rulerDuration=\"7\"/>");
    EXPECT_FALSE(bridge()->createAspectRatioTimelineByData(QStringLiteral("1v1"), noTimeline));
    EXPECT_FALSE(bridge()->createAspectRatioTimelineByData(QStringLiteral("1v1"), QByteArray("not xml")));
    EXPECT_EQ(bridge()->getMainTimeline(), main);
    // The timelines made for the rebuilds are gone from the context, which the fixture checks.
}

} // namespace

namespace {

// The bridge's start-up tells the draft settings dialog the draft's ratios.
TEST_F(CTNEngineManagerRatiosTest, TheDraftSettingsDialogIsToldTheDraftsRatios)
{
    const ITNDraftRatioNames* names = draftRatioNames();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->draftRatioNames(), bridge()->getRatioTimelineData().keys());
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 });
    EXPECT_TRUE(names->draftRatioNames().contains(QStringLiteral("9v16")));
}

} // namespace
