// The info files of templates and projects: their key sets, the single-member readers and
// rewriters, and the interflow form's groups, read back as the download reads them.
#include "CTNJsonUtils.h"
#include "LoggerTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace {

class CTNJsonUtilsTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    static QJsonObject object(const QString& file) { return QJsonDocument::fromJson(read(file)).object(); }
    bool logged(const std::string& text) const
    {
        const std::vector<std::string>& records = fileRecords();
        return std::any_of(records.begin(), records.end(),
            [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }

    QTemporaryDir folder;
};

// Writes beyond a few bytes fail while it lives, as on a full disk, also for root.
class CFileSizeLimit {
public:
    CFileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small { 8, m_previous.rlim_max };
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = nullptr;
};

STNTemplateInfo sampleInfo()
{
    STNTemplateInfo info;
    info.cover = QStringLiteral("cover.png");
    info.name = QStringLiteral("Sunrise");
    info.supportedAspectRatio = QStringList { QStringLiteral("16v9"), QStringLiteral("9v16") };
    info.defaultAspectRatio = QStringLiteral("16v9");
    info.uuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
    info.version = 4;
    info.duration = 12000000;
    return info;
}

QSet<QString> keysOf(const QJsonObject& object)
{
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

TEST_F(CTNJsonUtilsTest, EachFormCarriesItsKeySet)
{
    const QStringList common { "cover", "name", "supportedAspectRatio", "defaultAspectRatio", "translation",
        "footageCount", "duration", "creator", "description" };
    const QStringList versions { "minSdkVersion", "version", "innerAssetTotalCount" };
    const STNTemplateInfo info = sampleInfo();

    const QJsonObject full = CTNJsonUtils::makeInfoJsonObject(info, false);
    const QSet<QString> fullKeys = QSet<QString>(common.begin(), common.end())
        + QSet<QString>(versions.begin(), versions.end()) + QSet<QString> { "previewVideo", "sdkVersion", "uuid" };
    EXPECT_EQ(keysOf(full), fullKeys);
    EXPECT_EQ(full.size(), 15);
    EXPECT_EQ(keysOf(CTNJsonUtils::makeInfoJsonObject(info, true)), QSet<QString>(common.begin(), common.end()));
    EXPECT_EQ(full.value("supportedAspectRatio"), QJsonValue("16v9|9v16"));
    EXPECT_EQ(full.value("translation"), QJsonValue(QJsonArray()));
    EXPECT_EQ(full.value("duration"), QJsonValue(12000000));

    ASSERT_TRUE(CTNJsonUtils::makeInfoJson(path("downloaded.json"), info));
    const QJsonObject downloaded = object(path("downloaded.json"));
    EXPECT_EQ(downloaded.size(), 13);
    EXPECT_TRUE(downloaded.contains("uuid"));
    EXPECT_FALSE(downloaded.contains("previewVideo") || downloaded.contains("sdkVersion"));

    STNInterflowInfo interflow;
    static_cast<STNTemplateInfo&>(interflow) = info;
    const QJsonObject flow = CTNJsonUtils::makeInterflowInfoJson(interflow);
    EXPECT_EQ(flow.size(), 13);
    EXPECT_TRUE(flow.contains("sdkVersion"));
    EXPECT_FALSE(flow.contains("uuid") || flow.contains("previewVideo"));
    EXPECT_EQ(read(path("downloaded.json")).count(' '), 0) << "compact";
}

TEST_F(CTNJsonUtilsTest, ThePackageFolderKeepsTheFullFormAndTheOutputFolderGetsTheSimpleOne)
{
    const STNTemplateInfo info = sampleInfo();
    const QString inner = path("inner");
    ASSERT_TRUE(QDir().mkpath(inner));
    // The same folder, however it is spelt, holds the full form only.
    for (const QString& output : { inner, inner + "/", inner + "/./" }) {
        SCOPED_TRACE(output.toStdString());
        ASSERT_TRUE(CTNJsonUtils::buildAssetPackageInfoJson(inner, output, info));
        EXPECT_EQ(object(inner + "/info.json").size(), 15);
    }
    const QString output = path("out/deeper");
    ASSERT_TRUE(CTNJsonUtils::buildAssetPackageInfoJson(inner, output, info));
    EXPECT_EQ(object(inner + "/info.json").size(), 15);
    EXPECT_EQ(object(output + "/info.json").size(), 9);

    STNTemplateInfo noId = info;
    noId.uuid.clear();
    EXPECT_FALSE(CTNJsonUtils::buildAssetPackageInfoJson(path("other"), path("other2"), noId));
    EXPECT_TRUE(logged("buildAssetPackageInfoJson::templateId is empty!"));
    EXPECT_FALSE(QFile::exists(path("other/info.json")));
    EXPECT_FALSE(CTNJsonUtils::buildAssetPackageInfoJson(path("missing"), output, info));
    EXPECT_TRUE(logged("makeInfoJson::open file failed!"));
}

TEST_F(CTNJsonUtilsTest, ReadsOneMemberAsText)
{
    struct Case {
        const char* content;
        const char* key;
        bool found;
        const char* value;
        const char* record;
    };
    const Case cases[] = {
        { R"({"cover":"a.png","footageCount":3})", "cover", true, "a.png", nullptr },
        { R"({"footageCount":3})", "footageCount", true, "", nullptr },
        { R"({"footageCount":3})", "cover", false, "", "getSpecifiedValueByKey not found:cover" },
        { "{}", "cover", false, "", nullptr },
        { "", "cover", false, "", "getSpecifiedValueByKey file is empty!" },
        { R"({"cover":)", "cover", false, "", "getSpecifiedValueByKey json error:[" },
        { R"(["cover"])", "cover", false, "", "getSpecifiedValueByKey json error:[not an object]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        fileRecords().clear();
        QString value = QStringLiteral("stale");
        EXPECT_EQ(CTNJsonUtils::getSpecifiedValueByKey(write("read.json", c.content), c.key, value), c.found);
        EXPECT_EQ(value, QLatin1String(c.value));
        if (c.record)
            EXPECT_TRUE(logged(c.record));
        else if (!c.found)
            EXPECT_FALSE(logged("getSpecifiedValueByKey"));
    }
    QString value;
    EXPECT_FALSE(CTNJsonUtils::getSpecifiedValueByKey(path("none.json"), "cover", value));
    EXPECT_TRUE(logged("getSpecifiedValueByKey::strFilePath file not exists!"));
}

TEST_F(CTNJsonUtilsTest, TheCoverIsReplacedAndEverythingElseKept)
{
    const QString file = write("info.json", R"({"name":"x","footageCount":2,"translation":[{"targetText":"y"}]})");
    ASSERT_TRUE(CTNJsonUtils::updateCoverImagPathForInfoJson(file, "https://host/cover.png"));
    const QJsonObject updated = object(file);
    EXPECT_EQ(updated.value("cover"), QJsonValue("https://host/cover.png"));
    EXPECT_EQ(updated.value("name"), QJsonValue("x"));
    EXPECT_EQ(updated.value("footageCount"), QJsonValue(2));
    EXPECT_EQ(updated.value("translation").toArray().first().toObject().value("targetText"), QJsonValue("y"));

    // Bad input and a failed write leave the file as it was.
    for (const QByteArray& bad : { QByteArray("[1,2]"), QByteArray("{\"cover\":"), QByteArray() }) {
        const QString badFile = write("bad.json", bad);
        EXPECT_FALSE(CTNJsonUtils::updateCoverImagPathForInfoJson(badFile, "c.png"));
        EXPECT_EQ(read(badFile), bad);
    }
    const QByteArray before = read(file);
    {
        const CFileSizeLimit limit;
        EXPECT_FALSE(CTNJsonUtils::updateCoverImagPathForInfoJson(file, "https://host/another-cover.png"));
    }
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "a temporary file was left";
}

STNInterflowInfo interflowSample()
{
    STNInterflowInfo info;
    static_cast<STNTemplateInfo&>(info) = sampleInfo();
    STNInnerAssetInfo asset;
    asset.uuid = QStringLiteral("A1");
    asset.version = 2;
    asset.type = QStringLiteral("videofx");
    asset.extraData = QStringLiteral("Glow");
    asset.strFilePath = QStringLiteral("/not/written");
    STNInnerAssetInfo unnamed;
    unnamed.type = QStringLiteral("captionstyle");
    info.innerAssets = { { QStringLiteral("9v16"), { asset, unnamed } }, { QStringLiteral("1v1"), {} } };
    return info;
}

TEST_F(CTNJsonUtilsTest, TheInterflowFileCarriesItsGroupsAndReadsBack)
{
    STNInterflowInfo info = interflowSample();
    ASSERT_TRUE(CTNJsonUtils::buildInterflowInfoJson(path("flow"), info));
    const QJsonObject written = object(path("flow/info.json"));
    EXPECT_FALSE(written.contains("footageInfos"));
    const QJsonArray groups = written.value("innerAssets").toArray();
    ASSERT_EQ(groups.size(), 2);
    const QJsonArray assets = groups[0].toObject().value("assets").toArray();
    ASSERT_EQ(assets.size(), 1);
    EXPECT_EQ(assets[0].toObject().value("version"), QJsonValue("2"));
    EXPECT_FALSE(assets[0].toObject().contains("strFilePath"));
    EXPECT_EQ(groups[1].toObject().keys(), QStringList { "aspectRatio" });

    QList<STNInnerAssetGroup> read;
    ASSERT_TRUE(CTNJsonUtils::getPackageInfoFromInterflowJson(path("flow/info.json"), read));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].aspectRatio, "9v16");
    ASSERT_EQ(read[0].assets.size(), 1u);
    EXPECT_EQ(read[0].assets[0].uuid, "A1");
    EXPECT_EQ(read[0].assets[0].version, 2);
    EXPECT_EQ(read[0].assets[0].extraData, "Glow");
    EXPECT_TRUE(read[0].assets[0].strFilePath.isEmpty());
    EXPECT_TRUE(read[1].assets.empty());

    info.innerAssets.clear();
    EXPECT_FALSE(CTNJsonUtils::buildInterflowInfoJson(path("empty"), info));
    EXPECT_TRUE(logged("buildInterflowInfoJson::parameter error!"));
    EXPECT_FALSE(QFile::exists(path("empty/info.json")));
}

TEST_F(CTNJsonUtilsTest, ReadsInnerAssetsAndFootageSlotsAsTheDownloadDoes)
{
    const QString file = write("read.json", R"({
        "innerAssets": [
            {"aspectRatio": "16v9", "assets": [{"uuid": "U1"}, {"uuid": "U2", "version": "7"}, {"version": "x"}]},
            {"aspectRatio": "9v16", "assets": []},
            {"aspectRatio": 3}
        ],
        "footageInfos": [
            {"aspectRatio": "16v9", "infos": [
                {"id": "F1", "canTrim": "true", "url": "u", "type": "internal", "extraData": "a.mp4"},
                {"id": "F2", "canTrim": "True"},
                {"id": "F3", "canTrim": true},
                {"id": ""},
                {"canTrim": "true"}
            ]},
            {"aspectRatio": "9v16", "infos": []},
            {"aspectRatio": "1v1"}
        ]})");
    QList<STNInnerAssetGroup> assets;
    ASSERT_TRUE(CTNJsonUtils::getAssetInfo(file, assets));
    ASSERT_EQ(assets.size(), 2);
    ASSERT_EQ(assets[0].assets.size(), 3u);
    EXPECT_EQ(assets[0].assets[0].version, 1);
    EXPECT_EQ(assets[0].assets[1].version, 7);
    EXPECT_EQ(assets[0].assets[2].version, 0);
    EXPECT_TRUE(assets[1].aspectRatio.isEmpty());
    EXPECT_TRUE(assets[1].assets.empty());

    QList<STNFootageGroup> footage;
    ASSERT_TRUE(CTNJsonUtils::getFootageInfoFromInterflowJson(file, footage));
    ASSERT_EQ(footage.size(), 2);
    ASSERT_EQ(footage[0].infos.size(), 4);
    EXPECT_TRUE(footage[0].infos[0].canTrim);
    EXPECT_EQ(footage[0].infos[0].extraData, "a.mp4");
    EXPECT_EQ(footage[0].infos[0].type, "internal");
    EXPECT_FALSE(footage[0].infos[1].canTrim);
    EXPECT_FALSE(footage[0].infos[2].canTrim);
    EXPECT_TRUE(footage[0].infos[3].id.isEmpty());
    EXPECT_EQ(footage[1].aspectRatio, "1v1");
    EXPECT_TRUE(footage[1].infos.isEmpty());

    const QString plain = write("plain.json", R"({"name":"x"})");
    EXPECT_TRUE(CTNJsonUtils::getAssetInfo(plain, assets));
    EXPECT_TRUE(assets.isEmpty());
    EXPECT_FALSE(CTNJsonUtils::getFootageInfoFromInterflowJson(plain, footage));
    EXPECT_TRUE(footage.isEmpty());
    EXPECT_FALSE(CTNJsonUtils::getPackageInfoFromInterflowJson(write("broken.json", "{\"innerAssets\""), assets));
    EXPECT_TRUE(logged("getAssetInfo json error:["));
    EXPECT_TRUE(logged("getPackageInfoFromInterflowJson::getAssetInfo failed!"));
}

TEST_F(CTNJsonUtilsTest, TheUploadSetsTheListedSlotsAddresses)
{
    const QByteArray content = R"({"name":"x","footageInfos":[
        {"aspectRatio":"16v9","infos":[{"id":"F1","url":"old"},{"id":"F2","url":"old2","resourceId":"r"},
            {"id":"F3","url":"old3"},{"id":"F4","url":7}]},
        {"aspectRatio":"9v16","infos":[{"id":"F1","url":"keep"}]}]})";
    const QString file = write("upload.json", content);
    const QMap<QString, QString> urls {
        { "16v9|F1", "https://host/f1|R1" },
        { "16v9|F2", "no-bar" },
        { "16v9|F3", "a|b|c" },
        { "16v9|F4", "https://host/f4|R4" },
        { "4v3|F1", "https://host/x|RX" },
    };
    ASSERT_TRUE(CTNJsonUtils::updateFootagePathForInfoJson(file, urls));
    const QJsonArray groups = object(file).value("footageInfos").toArray();
    const QJsonArray slots16 = groups[0].toObject().value("infos").toArray();
    EXPECT_EQ(slots16[0].toObject(), (QJsonObject { { "id", "F1" }, { "url", "https://host/f1" }, { "resourceId", "R1" } }));
    EXPECT_EQ(slots16[1].toObject(), (QJsonObject { { "id", "F2" }, { "url", "old2" }, { "resourceId", "r" } }));
    EXPECT_EQ(slots16[2].toObject(), (QJsonObject { { "id", "F3" }, { "url", "old3" } }));
    // A url that is no text stays; the missing resource id is added.
    EXPECT_EQ(slots16[3].toObject(), (QJsonObject { { "id", "F4" }, { "url", 7 }, { "resourceId", "R4" } }));
    EXPECT_EQ(groups[1].toObject().value("infos").toArray()[0].toObject().value("url"), QJsonValue("keep"));
    EXPECT_EQ(object(file).value("name"), QJsonValue("x"));

    const QString noFootage = write("nofootage.json", R"({"name":"x"})");
    EXPECT_FALSE(CTNJsonUtils::updateFootagePathForInfoJson(noFootage, urls));
    EXPECT_TRUE(logged("updateFootagePathForInfoJson key not found:footageInfos"));
    const QByteArray before = read(file);
    {
        const CFileSizeLimit limit;
        EXPECT_FALSE(CTNJsonUtils::updateFootagePathForInfoJson(file, urls));
    }
    EXPECT_EQ(read(file), before);
}

} // namespace
