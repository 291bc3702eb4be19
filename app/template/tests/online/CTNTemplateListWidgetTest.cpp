// The online template list against a loopback material server: a page read into tiles one per
// tick with their template objects, covers, creator icons and preview videos fetched; a click that
// downloads, unpacks, describes and hands over the template file; and packages that cannot become a
// template, which show their failure, describe nothing and hand nothing over.
#include "CTNTemplateListWidget.h"
#include "CTNBasePagePanel.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplateWidgetManager.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kListPath = QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial");
// Names the template file inside the package, so the click test can tell the full path it expects
// after unpacking.
const QString kTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000001141");

// Exposes the page hook, as a later page of a bought view reaches it.
class CTestList : public CTNTemplateListWidget {
public:
    using CTNTemplateListWidget::appendMaterials;
    using CTNTemplateListWidget::CTNTemplateListWidget;
};

// Each test scripts its page first, with servePage or an answer of its own, and then calls
// openList, which waits for the tiles of that page. The files the page points to are answered from
// SetUp on.
class CTNTemplateListWidgetTest : public TemplateBrowseTest {
protected:
    void SetUp() override
    {
        TemplateBrowseTest::SetUp();
        // The folder is gone when SetUp returns. That is fine because the template's bytes are
        // read into the zip before then, and the server answers from those bytes.
        QTemporaryDir scratch;
        const QString templateFile = writeTemplateFile(scratch.path(), kTemplateId);
        ASSERT_FALSE(templateFile.isEmpty());
        // The entry carries the bare file name, without a folder, so the template lands directly
        // in the folder the package is unpacked into.
        server.answer(QStringLiteral("/p/beach.zip"),
            STNScriptedReply::withBody(
                zipOf({ { QFileInfo(templateFile).fileName(), bytesOfFile(templateFile) } }), "application/zip"));
        server.answer(QStringLiteral("/c/cover.png"), STNScriptedReply::withBody(solidPngBytes(Qt::cyan), "image/png"));
        server.answer(
            QStringLiteral("/c/icon.png"), STNScriptedReply::withBody(solidPngBytes(Qt::yellow), "image/png"));
        server.answer(QStringLiteral("/v/preview.mp4"), STNScriptedReply::withBody(bytesOfFile(clipPath()), "video/mp4"));
    }
    void TearDown() override
    {
        // The widgets go before the base tears down what they work with. From here on list points
        // to nothing, since it was a child inside the host.
        host.reset();
        TemplateBrowseTest::TearDown();
    }
    static QByteArray solidPngBytes(const QColor& colour) { return QByteArray::fromStdString(solidPng(colour)); }
    // The templates of the page: "T1" packs a template, the others the package given.
    void servePage(const QString& otherPackage = QString())
    {
        // This record leaves out the nickname and gives a Chinese name beside the plain one; the
        // tests rely on both. Its supported ratio of 5 is read as 16v9|9v16 and its default of 0
        // as 16v9.
        QStringList entries;
        entries << QStringLiteral(
            R"({"uuid":"T1","displayName":"Beach","displayNameZhCn":"Haitan","description":"Sunny",)"
            R"("supportedAspectRatio":5,"defaultAspectRatio":0,"shotNumber":2,"duration":5000,)"
            R"("coverUrl":"%1","previewVideoUrl":"%2","packageUrl":"%3",)"
            R"("userInfo":{"iconUrl":"%4"},"queryInteractiveResultDto":{"useNum":12}})")
                       .arg(server.url(QStringLiteral("c/cover.png")), server.url(QStringLiteral("v/preview.mp4")),
                           server.url(QStringLiteral("p/beach.zip")), server.url(QStringLiteral("c/icon.png")));
        // The second record has a nickname but no cover, icon or preview address, so a tile must
        // also come about without them. The ratio 2 is read as 1v1 in both of its fields.
        if (!otherPackage.isEmpty())
            entries << QStringLiteral(R"({"uuid":"T2","displayName":"Other","supportedAspectRatio":2,)"
                                      R"("defaultAspectRatio":2,"packageUrl":"%1","userInfo":{"nickname":"Bob"}})")
                           .arg(server.url(otherPackage));
        // The total is counted from the entries so that it agrees with the elements sent. The
        // elements are filled in last, because a percent sign and digit inside them would be taken
        // for a place by a later arg.
        server.answer(kListPath,
            STNScriptedReply::withBody(QStringLiteral(R"({"code":0,"data":{"total":%1,"elements":[%2]}})")
                                           .arg(entries.size())
                                           .arg(entries.join(QLatin1Char(',')))
                                           .toUtf8()));
    }
    // The list in the page frame that holds it in the program, shown.
    void openList(int tiles)
    {
        host = std::make_unique<CTNBasePagePanel>(nullptr, 0);
        auto* row = new QHBoxLayout(host->getSubContainer());
        row->setContentsMargins(0, 0, 0, 0);
        // The parent owns the list, so the plain pointer is good only as long as the host lives.
        list = new CTestList(host->getSubContainer());
        row->addWidget(list);
        host->resize(860, 560);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        // The page arrives over the loopback and its tiles appear one by one, so the count is
        // waited for; looking up a tile earlier could find none.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->grid()->count() == tiles; }, 20000));
    }

    std::unique_ptr<CTNBasePagePanel> host;
    CTestList* list = nullptr;
};

TEST_F(CTNTemplateListWidgetTest, APageBecomesTilesWithTheirTemplateObjectsCoversIconsAndPreviews)
{
    servePage(QStringLiteral("p/other.zip"));
    // The spy is set up before the list exists, so a preview that finishes while the tiles are
    // still being waited for is counted too.
    QSignalSpy previews(
        CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_downLoadPreViewVideoedeoFinish);
    openList(2);
    const QJsonObject beach = list->tileOf(QStringLiteral("T1"))->templateJson();
    EXPECT_EQ(beach.value(QStringLiteral("name")).toString(), QStringLiteral("Beach"));
    EXPECT_EQ(beach.value(QStringLiteral("description")).toString(), QStringLiteral("Sunny"));
    // The record names no creator, so the default one is shown; the second tile has its nickname.
    EXPECT_EQ(beach.value(QStringLiteral("creator")).toString(), QStringLiteral("zelvan"));
    // The page's 5000 comes out a thousand times larger in the template object.
    EXPECT_EQ(beach.value(QStringLiteral("duration")).toDouble(), 5000000.0);
    EXPECT_EQ(beach.value(QStringLiteral("useCount")).toInt(), 12);
    EXPECT_EQ(beach.value(QStringLiteral("footageCount")).toInt(), 2);
    EXPECT_EQ(beach.value(QStringLiteral("defaultAspectRatio")).toString(), QStringLiteral("16v9"));
    EXPECT_EQ(beach.value(QStringLiteral("supportedAspectRatio")).toString(), QStringLiteral("16v9|9v16"));
    // Nothing has been downloaded for use yet, so there is no template file to name. The click
    // test sees this field filled.
    EXPECT_EQ(beach.value(QStringLiteral("srcPath")).toString(), QString());
    const QJsonObject other = list->tileOf(QStringLiteral("T2"))->templateJson();
    EXPECT_EQ(other.value(QStringLiteral("creator")).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(other.value(QStringLiteral("defaultAspectRatio")).toString(), QStringLiteral("1v1"));
    EXPECT_EQ(other.value(QStringLiteral("supportedAspectRatio")).toString(), QStringLiteral("1v1"));

    // Cover, creator icon and preview video land inside the material cache.
    const STNEffectInfo record = list->tileOf(QStringLiteral("T1"))->effectInfo;
    // The signal speaks for the preview alone. The cover and the icon are fetched on their own, so
    // the loop waits for each file as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !previews.isEmpty(); }, 20000));
    EXPECT_EQ(previews.first().first().toString(), QStringLiteral("T1"));
    for (const QString& path : { record.coverPath, record.iconPath, record.previewVideoPath }) {
        // The slash after the cache folder matters: without it a neighbouring folder whose name
        // merely begins the same way would pass.
        EXPECT_TRUE(path.startsWith(CTNSDKCommonInterface::getEffectCacheDir() + QLatin1Char('/'))) << qPrintable(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 20000)) << qPrintable(path);
    }
    // The object was taken before the waits above, so it must name the cover's path without being
    // told that the file has arrived.
    EXPECT_EQ(beach.value(QStringLiteral("cover")).toString(), record.coverPath);
    QTest::qWait(150);
    saveScreenshot(host.get(), QStringLiteral("online templates"));
}

TEST_F(CTNTemplateListWidgetTest, AClickDownloadsUnpacksDescribesAndHandsOverTheTemplateFile)
{
    servePage();
    openList(1);
    CTNListWdigetItemTemplate* tile = list->tileOf(QStringLiteral("T1"));
    // Both watchers are in place before the click, so neither the handover nor the item click can
    // be missed.
    QSignalSpy installs(list, &CTNTemplateListWidget::signaleInstallTemplate);
    QList<QListWidgetItem*> clicks;
    QObject::connect(
        list, &CTNTemplateListWidget::itemClicked, list, [&clicks](QListWidgetItem* item) { clicks.append(item); });
    clickAsUser(tile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !installs.isEmpty(); }, 20000));
    const QString source = installs.first().first().toString();
    const STNEffectInfo record = tile->effectInfo;
    // The archive is unpacked into a folder beside it that bears its name without the suffix:
    // beach.zip gives beach, and the template lies in there under its id.
    EXPECT_EQ(source,
        QFileInfo(record.packagePath).absolutePath() + QStringLiteral("/beach/") + kTemplateId
            + QStringLiteral(".template"));
    EXPECT_TRUE(QFile::exists(source));
    // One click by the user gives one item click, and its item must be the one that carries this
    // tile.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(list->grid()->itemWidget(clicks.first()), tile);
    EXPECT_EQ(tile->templateJson().value(QStringLiteral("srcPath")).toString(), source);

    const QJsonObject info
        = QJsonDocument::fromJson(bytesOfFile(QFileInfo(source).absolutePath() + QStringLiteral("/info.json"))).object();
    // The description file takes the Chinese name, Haitan, while the tile's own object shows
    // Beach. The two are filled from different fields of the same record.
    EXPECT_EQ(info.value(QStringLiteral("name")).toString(), QStringLiteral("Haitan"));
    EXPECT_EQ(info.value(QStringLiteral("description")).toString(), QStringLiteral("Sunny"));
    EXPECT_EQ(info.value(QStringLiteral("footageCount")).toInt(), 2);
    EXPECT_EQ(info.value(QStringLiteral("supportedAspectRatio")).toString(), QStringLiteral("16v9|9v16"));
    saveScreenshot(host.get(), QStringLiteral("online template downloaded"));

    // Ready now: a click hands it over at once, without a second download.
    clickAsUser(tile);
    // The counts are read without waiting, so the second handover has to come with the click
    // itself.
    EXPECT_EQ(installs.count(), 2);
    EXPECT_EQ(clicks.count(), 2);
    // A needless second request would need a moment to reach the server; counting at once could
    // miss it.
    QTest::qWait(100);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/p/beach.zip")).size(), 1);

    // The record again in the bought view: the tile keeps the template file, not the archive.
    list->on_typeBtnClicked(list->viewButtons().at(1));
    // The record still carries the path of the archive. Filling the tile from it again must not
    // put that path over the template file found by unpacking.
    list->appendMaterials({ record });
    EXPECT_EQ(tile->templateJson().value(QStringLiteral("srcPath")).toString(), source);
}

TEST_F(CTNTemplateListWidgetTest, APackageThatGivesNoTemplateShowsItsFailureAndHandsNothingOver)
{
    // Three ways to fail after a download that itself succeeds: an archive without a template,
    // bytes that are no archive, and an entry whose name leads out of the folder it is unpacked
    // into.
    const struct {
        const char* name;
        STNScriptedReply reply;
        QString toast;
    } packages[] = {
        { "no template",
            STNScriptedReply::withBody(zipOf({ { QStringLiteral("readme.txt"), "hello" } }), "application/zip"),
            QStringLiteral("The package holds no template") },
        { "not a zip", STNScriptedReply::withBody("not a zip", "application/zip"),
            QStringLiteral("The template could not be unpacked") },
        { "escaping",
            STNScriptedReply::withBody(zipOf({ { QStringLiteral("../escaped.template"), "x" } }), "application/zip"),
            QStringLiteral("The template could not be unpacked") },
    };
    for (const auto& package : packages) {
        // The rounds share one package address, so a package left in the cache by the round before
        // could be used in place of the new reply.
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        server.answer(QStringLiteral("/p/other.zip"), package.reply);
        servePage(QStringLiteral("p/other.zip"));
        openList(2);
        CTNListWdigetItemTemplate* tile = list->tileOf(QStringLiteral("T2"));
        QSignalSpy installs(list, &CTNTemplateListWidget::signaleInstallTemplate);
        int clicks = 0;
        // The counter is local to the round; the host, and the list with it, is destroyed at the
        // round's end before the counter goes.
        QObject::connect(list, &CTNTemplateListWidget::itemClicked, list, [&clicks] { ++clicks; });
        clickAsUser(tile);
        // The notice marks the end of the attempt. Only after it do the checks for nothing handed
        // over mean anything, since before it they would hold for a package still on its way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return toastTexts(list).contains(package.toast); }, 20000))
            << package.name << " " << qPrintable(toastTexts(list).join(QLatin1Char('|')));
        EXPECT_TRUE(installs.isEmpty()) << package.name;
        EXPECT_EQ(clicks, 0) << package.name;
        const QString folder = QFileInfo(tile->effectInfo.packagePath).absolutePath();
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/other/info.json"))) << package.name;
        // The package is unpacked into the folder "other", so the entry "../escaped.template"
        // would end up one level higher, right beside the archive. That is where this looks.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/escaped.template"))) << package.name;
        EXPECT_TRUE(tile->templateJson().value(QStringLiteral("srcPath")).toString().isEmpty()) << package.name;
        saveScreenshot(host.get(), QStringLiteral("online template %1").arg(QLatin1String(package.name)));
        // Takes the list down with its host, so the next round clears the cache and opens a new
        // list with none of the old one left at work.
        host.reset();
    }
}

// The id names a place in the cache, so one with separators in it could lead out. Such a record
// still gets its tile, but no paths, and without paths nothing is fetched.
TEST_F(CTNTemplateListWidgetTest, ARecordWhoseIdIsNoSingleNameFetchesNothing)
{
    server.answer(kListPath,
        STNScriptedReply::withBody(
            QStringLiteral(R"({"code":0,"data":{"total":1,"elements":[{"uuid":"../../escape",)"
                           R"("displayName":"Sly","coverUrl":"%1","packageUrl":"%2"}]}})")
                .arg(server.url(QStringLiteral("c/cover.png")), server.url(QStringLiteral("p/beach.zip")))
                .toUtf8()));
    openList(1);
    CTNListWdigetItemTemplate* tile = list->tileOf(QStringLiteral("../../escape"));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->effectInfo.coverPath.isEmpty());
    EXPECT_TRUE(tile->effectInfo.packagePath.isEmpty());
    QSignalSpy installs(list, &CTNTemplateListWidget::signaleInstallTemplate);
    clickAsUser(tile);
    // Nothing is expected to happen, so there is no signal to wait for; the pause gives a wrong
    // request time to reach the server.
    QTest::qWait(300);
    EXPECT_TRUE(installs.isEmpty());
    // The cover would be fetched for the tile without any click, so it is checked apart from the
    // package.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/c/cover.png")).isEmpty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/p/beach.zip")).isEmpty());
    // If records lie one folder below the cache, the id climbs out of that folder and out of the
    // cache: cache/kind/../../escape is a neighbour of the cache folder. Hence the look into its
    // parent.
    EXPECT_FALSE(QFileInfo::exists(
        QFileInfo(CTNSDKCommonInterface::getEffectCacheDir()).absolutePath() + QStringLiteral("/escape")));
    // The click still gets an answer, the network notice. The list of texts is searched for a
    // whole entry, so the spaces at both ends are part of the match.
    EXPECT_TRUE(toastTexts(list).contains(QStringLiteral(" Network exception please try again ")))
        << qPrintable(toastTexts(list).join(QLatin1Char('|')));
}

} // namespace
