// "ProInfo.json": a downloaded cloud project's record written and read back, the forms of its
// members, and the local paths and package names that a file may not lead elsewhere with.
#include "TNProInfoFile.h"
#include "CTNSDKCommonInterface.h"
#include "TNDraftFiles.h"
#include "TNDraftTesting.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Sends the cloud project's record through its writer and readers and checks what is kept, dropped
// or refused on the way. One test writes a filled record with writeProInfo, looks at the JSON on
// disk and reads it back with readProInfo; another gives hand-written text to readProInfoText
// together with the draft folder its paths are judged by; the last asks isInDraftOrCache about
// single paths. The tests share a draft id and its folder from the fixture, which clears the
// projects directory first, so that a record left by an earlier test cannot answer for a missing
// one.
class TNProInfoFileTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively(); }
    const QString draftId = newDraftId();
    // Built from draftId, which must stay declared above it, since members are initialised in the
    // order of their declaration.
    const QString folder = draftFolder(draftId);
};

SProjectInfo fullRecord(const QString& draftId, const QString& folder)
{
    SProjectInfo project;
    // This is 2^53 + 1, which a double cannot hold: passed through a JSON number it would come
    // back as 9007199254740992, so the comparison after reading catches an id not kept as text.
    project.projectId = QStringLiteral("9007199254740993");
    project.uuid = QStringLiteral("c0ffee");
    project.coverUrl = QStringLiteral("https://example.invalid/cover.jpg");
    project.createdAt = 1734567890123;
    project.modifyAt = 1734567899999;
    project.title = QStringLiteral("\u65c5\u884c & friends");
    project.type = 7;
    project.multiProjectUrl = QStringLiteral("https://example.invalid/p.project");
    project.infoUrl = QStringLiteral("https://example.invalid/info.json");
    project.draftUuid = draftId;
    // The paths lie in the draft folder because the reader empties those that lead elsewhere;
    // tempalePath is compared after reading.
    project.jsoninfoPath = folder + QStringLiteral("/info.json");
    project.tempalePath = folder + QStringLiteral("/p.project");
    project.coverPath = folder + QStringLiteral("/cover.jpg");
    project.isSaveAs = true;
    project.supportedAspectRatio = QStringLiteral("16v9|9v16");
    project.defaultAspectRatio = QStringLiteral("9v16");
    STNInnerAssetGroup assets { QStringLiteral("16v9"), {} };
    assets.assets.push_back({ QStringLiteral("A1"), 7, QStringLiteral("filter"), QStringLiteral("u"),
        QStringLiteral("x"), QStringLiteral("spare"),
        CTNSDKCommonInterface::getCacheDir() + QStringLiteral("effect/A1.pkg"), QStringLiteral("1-2-3") });
    // Without an id this asset is not written, so of the two in the group one reaches the file.
    assets.assets.push_back({ QString(), 1, {}, {}, {}, {}, {}, {} });
    project.innerAssets = { assets, { QStringLiteral("9v16"), {} } };
    STNFootageGroup footage { QStringLiteral("16v9"), {} };
    footage.infos.append({ QStringLiteral("F1"), QStringLiteral("u"), QStringLiteral("internal"), true, {}, {},
        folder + QStringLiteral("/video/F1.mp4"), {} });
    footage.infos.append({ QStringLiteral("F2"), {}, {}, false, {}, {}, {}, {} });
    // The second group's one footage has no id: the footage goes, the group stays with an empty
    // list.
    project.footageInfos = { footage, { QStringLiteral("9v16"), { { QString(), {}, {}, true, {}, {}, {}, {} } } } };
    return project;
}

TEST_F(TNProInfoFileTest, ARecordComesBackAsItWasWritten)
{
    const SProjectInfo written = fullRecord(draftId, folder);
    ASSERT_TRUE(writeProInfo(written));
    const QByteArray text = fileContent(folder + QStringLiteral("/ProInfo.json"));
    const QJsonObject json = QJsonDocument::fromJson(text).object().value(QLatin1String("proInfoJson")).toObject();
    EXPECT_EQ(json.value(QLatin1String("innerAssets")).toArray().at(0).toObject().value("assets").toArray().size(), 1);
    // The version is the number 7 in the record but a string in the file; QJsonValue compares
    // types too, so a JSON number 7 would fail here.
    EXPECT_EQ(json.value(QLatin1String("innerAssets"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("assets")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("version"),
        QJsonValue(QStringLiteral("7")));
    EXPECT_TRUE(
        json.value(QLatin1String("footageInfos")).toArray().at(1).toObject().value("infos").toArray().isEmpty());

    const SProjectInfo read = readProInfo(draftId);
    EXPECT_EQ(read.projectId, written.projectId);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.createdAt, written.createdAt);
    EXPECT_EQ(read.modifyAt, written.modifyAt);
    EXPECT_EQ(read.type, 7);
    EXPECT_TRUE(read.isSaveAs);
    EXPECT_EQ(read.draftUuid, draftId);
    EXPECT_EQ(read.tempalePath, written.tempalePath);
    ASSERT_EQ(read.innerAssets.size(), 2);
    ASSERT_EQ(read.innerAssets[0].assets.size(), 1u);
    EXPECT_EQ(read.innerAssets[0].assets[0].version, 7);
    EXPECT_EQ(read.innerAssets[0].assets[0].strFilePath, written.innerAssets[0].assets[0].strFilePath);
    ASSERT_EQ(read.footageInfos.size(), 2);
    ASSERT_EQ(read.footageInfos[0].infos.size(), 2);
    EXPECT_TRUE(read.footageInfos[0].infos[0].canTrim);
    EXPECT_FALSE(read.footageInfos[0].infos[1].canTrim);
    EXPECT_TRUE(read.footageInfos[1].infos.isEmpty());

    SProjectInfo bare;
    bare.draftUuid = draftId;
    ASSERT_TRUE(writeProInfo(bare));
    const QJsonObject bareJson = QJsonDocument::fromJson(fileContent(folder + QStringLiteral("/ProInfo.json")))
                                     .object()
                                     .value(QLatin1String("proInfoJson"))
                                     .toObject();
    // A list with no groups leaves its member out of the file, while a group with no entries is
    // still written.
    EXPECT_FALSE(bareJson.contains(QLatin1String("innerAssets")));
    EXPECT_FALSE(bareJson.contains(QLatin1String("footageInfos")));
}

TEST_F(TNProInfoFileTest, MembersOfOtherFormsAndPathsLeadingAwayAreLeftEmpty)
{
    const QByteArray text = R"({"proInfoJson": {"type": "five", "isSaveAs": true, "createdAt": 1734567890123,
        "jsoninfoPath": "/etc/passwd", "tempalePath": "../../elsewhere/p.project",
        "coverPath": "cover.jpg", "draftUuid": "../x",
        "footageInfos": [{"aspectRatio": "16v9", "infos": [{"id": "F", "canTrim": true, "strFilePath": "/tmp/x.mp4"},
            {"id": ""}, {"url": "no id"}]}],
        "innerAssets": [{"assets": [{"uuid": "../../evil", "type": "filter"}, {"uuid": "ok", "type": "a/b"},
            {"uuid": "fine", "type": "filter", "version": "x"}]}]}})";
    const SProjectInfo read = readProInfoText(text, folder);
    EXPECT_EQ(read.type, 0);
    EXPECT_TRUE(read.isSaveAs);
    EXPECT_EQ(read.createdAt, 1734567890123);
    EXPECT_TRUE(read.jsoninfoPath.isEmpty());
    EXPECT_TRUE(read.tempalePath.isEmpty());
    EXPECT_EQ(read.coverPath, QStringLiteral("cover.jpg")) << "inside the draft folder";
    EXPECT_TRUE(read.draftUuid.isEmpty());
    ASSERT_EQ(read.footageInfos.size(), 1);
    ASSERT_EQ(read.footageInfos[0].infos.size(), 2);
    // The same JSON true is accepted for isSaveAs above but not for canTrim, which the file holds
    // in another form.
    EXPECT_FALSE(read.footageInfos[0].infos[0].canTrim) << "a JSON boolean";
    EXPECT_TRUE(read.footageInfos[0].infos[0].strFilePath.isEmpty());
    ASSERT_EQ(read.innerAssets.size(), 1);
    // The uuid that climbs out and the type with a slash each cost their asset its place; a
    // version that is no number just becomes 0.
    ASSERT_EQ(read.innerAssets[0].assets.size(), 1u);
    EXPECT_EQ(read.innerAssets[0].assets[0].uuid, QStringLiteral("fine"));
    EXPECT_EQ(read.innerAssets[0].assets[0].version, 0);

    // readProInfo reports failure by an empty record, so a caller tells it by the empty projectId.
    EXPECT_TRUE(readProInfo(QStringLiteral("../") + draftId).projectId.isEmpty());
    EXPECT_TRUE(readProInfo(draftId).projectId.isEmpty()) << "no file";
    SProjectInfo outside;
    outside.draftUuid = QStringLiteral("../../x");
    EXPECT_FALSE(writeProInfo(outside));
}

TEST_F(TNProInfoFileTest, CloudProjectFilesAreAcceptedOnlyInTheDraftFolderOrTheCache)
{
    const QString cache = CTNSDKCommonInterface::getCacheDir();
    const QString downloads = CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/cloudProject");
    // Paths are judged after their dot folders are resolved, relative ones from the draft folder.
    // What lies inside is accepted, but not the draft folder or the downloads folder itself. For a
    // folder /d/A the path /d/Ax/p.project begins with the same letters yet is refused, so the
    // comparison must end at a slash.
    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        { folder + QStringLiteral("/p.project"), true },
        { QStringLiteral("footage.json"), true },
        { cache + QStringLiteral("/cloud/p.project"), true },
        // Where a download puts a project's package and info file.
        { downloads + QStringLiteral("/alice/U1/U1.project"), true },
        { downloads, false },
        { downloads + QStringLiteral("/../p.project"), false },
        { QString(), false },
        { folder, false },
        { folder + QStringLiteral("/../p.project"), false },
        { folder + QStringLiteral("x/p.project"), false },
        { QStringLiteral("/etc/passwd"), false },
        { QStringLiteral("../../p.project"), false },
    };
    for (const auto& test : cases)
        EXPECT_EQ(isInDraftOrCache(test.path, folder), test.accepted) << test.path.toStdString();
}

} // namespace
