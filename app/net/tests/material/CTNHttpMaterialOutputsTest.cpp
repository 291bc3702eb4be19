#include "CTNHttpMaterialOutputs.h"

#include <QJsonDocument>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral("/cache/effect/videofx/");

QJsonObject jsonObject(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

STNEffectInfo materialFrom(const char* entry, int requestAuthed = 1)
{
    HTTP::CTNHTTPGetEffectInfoOutput output;
    output.folder = kFolder;
    output.requestAuthed = requestAuthed;
    return output.parseEffectInfo(jsonObject(entry));
}

QString page(const QString& elements)
{
    return QStringLiteral("{\"code\":0,\"data\":{\"total\":2,\"elements\":%1}}").arg(elements);
}

TEST(CTNHttpMaterialOutputsTest, AListingTakesItsIdsByTheRequestsAuthedValue)
{
    for (const int authed : { 0, 1, 2 }) {
        SCOPED_TRACE(authed);
        HTTP::CTNHTTPGetEffectInfoOutput output;
        output.folder = kFolder;
        output.requestAuthed = authed;
        ASSERT_TRUE(output.parse(page(QStringLiteral("[{\"id\":\"i1\",\"uuid\":\"u1\"}, 7]"))));
        EXPECT_EQ(output.total, 2);
        ASSERT_EQ(output.effectList.size(), 2);
        const STNEffectInfo& first = output.effectList.at(0);
        EXPECT_EQ(first.id, authed == 0 ? QStringLiteral("u1") : QStringLiteral("i1"));
        EXPECT_EQ(first.publicListed, authed == 0);
        EXPECT_EQ(first.requestAuthed, authed);
        // An entry that is not an object lists a material of defaults.
        EXPECT_TRUE(output.effectList.at(1).id.isEmpty());
        EXPECT_EQ(output.effectList.at(1).version, -1);
    }
}

TEST(CTNHttpMaterialOutputsTest, EachFieldKeepsItsReadingRule)
{
    struct SCase {
        const char* entry;
        std::function<qint64(const STNEffectInfo&)> field;
        qint64 expected;
    };
    const SCase cases[] = {
        { R"({"downloadAmount":"12"})", [](const STNEffectInfo& i) { return i.downloadAmount; }, 12 },
        { R"({"downloadAmount":12})", [](const STNEffectInfo& i) { return i.downloadAmount; }, 1 },
        { R"({"clickAmount":"lots"})", [](const STNEffectInfo& i) { return i.clickAmount; }, 0 },
        { R"({"clickAmount":"7.9"})", [](const STNEffectInfo& i) { return i.clickAmount; }, 7 },
        { R"({"type":2.5})", [](const STNEffectInfo& i) { return i.type; }, 0 },
        { R"({"type":"2"})", [](const STNEffectInfo& i) { return i.type; }, -1 },
        { R"({"rate":2.5})", [](const STNEffectInfo& i) { return i.rate; }, 2 },
        { R"({"rate":-2.5})", [](const STNEffectInfo& i) { return i.rate; }, -2 },
        { R"({"rate":1e30})", [](const STNEffectInfo& i) { return i.rate; }, 2147483647 },
        { R"({})", [](const STNEffectInfo& i) { return i.version; }, -1 },
        { R"({"packageSize":3000})", [](const STNEffectInfo& i) { return i.packageSize; }, 3000 },
        { R"({"packageSize":3000000000})", [](const STNEffectInfo& i) { return i.packageSize; }, 0 },
        { R"({"duration":5000000000})", [](const STNEffectInfo& i) { return i.duration; }, 5000000000 },
        { R"({"duration":9007199254740993})", [](const STNEffectInfo& i) { return i.duration; }, 9007199254740993 },
        { R"({"isPostPackage":"1"})", [](const STNEffectInfo& i) { return i.isPostPackage; }, 1 },
        { R"({"isPostPackage":true})", [](const STNEffectInfo& i) { return i.isPostPackage; }, 1 },
        { R"({"authed":1})", [](const STNEffectInfo& i) { return i.authed; }, 0 },
        { R"({"privateState":true})", [](const STNEffectInfo& i) { return i.privateState; }, 1 },
        { R"({"sizeLeve":3.7})", [](const STNEffectInfo& i) { return i.sizeLevel; }, 3 },
        { R"({"queryInteractiveResultDto":{"likeNum":4,"useNum":9.9}})",
            [](const STNEffectInfo& i) { return i.likeNum + 100 * i.useNum; }, 904 },
        { R"({"queryInteractiveResultDto":[{"likeNum":4}]})", [](const STNEffectInfo& i) { return i.likeNum; }, 0 },
        { R"({"shotNumber":"3"})", [](const STNEffectInfo& i) { return i.shotNumber; }, 1 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.field(materialFrom(c.entry)), c.expected) << c.entry;
}

TEST(CTNHttpMaterialOutputsTest, TextsAndNamesComeFromTheirKeys)
{
    const STNEffectInfo named = materialFrom(R"({"displayName":"Glow","displayNameZhCn":"光","customDisplayName":"Mine",
        "userInfo":{"nickname":"ann","iconUrl":"https://h/u/face.jpg"},"queryInteractiveResultDto":{"materialId":"m9"}})");
    EXPECT_EQ(named.displayName, QStringLiteral("Glow"));
    EXPECT_EQ(named.displayNameZhCn, QStringLiteral("光"));
    EXPECT_EQ(named.customDisplayName, QStringLiteral("Mine"));
    EXPECT_EQ(named.nickname, QStringLiteral("ann"));
    EXPECT_EQ(named.materialId, QStringLiteral("m9"));

    const STNEffectInfo sticker = materialFrom(R"({"displayName":"Glow","displayNameZhCn":"光","stickerName":"Star"})");
    EXPECT_EQ(sticker.displayName, QStringLiteral("Star"));
    EXPECT_EQ(sticker.displayNameZhCn, QStringLiteral("Star"));
}

TEST(CTNHttpMaterialOutputsTest, LocalPathsFollowTheIdAndTheAddresses)
{
    struct SCase {
        const char* entry;
        std::function<QString(const STNEffectInfo&)> field;
        QString expected;
    };
    const auto cover = [](const STNEffectInfo& i) { return i.coverPath; };
    const auto package = [](const STNEffectInfo& i) { return i.packagePath; };
    const SCase cases[] = {
        { R"({"id":"u1","coverUrl":"https://h/a/c.png"})", cover, kFolder + "u1/u1.png" },
        { R"({"id":"u1","coverUrl":"https://h/a/c.png","thumbnailUrl":"https://h/b/t.jpg"})", cover,
            kFolder + "t.jpg" },
        { R"({"id":"u1","coverUrl":"https://h/a/c.png?size=2"})", cover, kFolder + "u1/u1.png" },
        { R"({"id":"u1","previewVideoUrl":"https://h/v.mp4"})",
            [](const STNEffectInfo& i) { return i.previewVideoPath; }, kFolder + "u1/u1.mp4" },
        { R"({"id":"u1","userInfo":{"iconUrl":"https://h/u/face.jpg"}})",
            [](const STNEffectInfo& i) { return i.iconPath; }, kFolder + "u1/iconu1.jpg" },
        { R"({"id":"p","version":3,"type":2,"packageUrl":"https://h/x/bag.zip"})", package, kFolder + "p/bag.3.zip" },
        { R"({"id":"p","version":3,"type":19,"packageUrl":"https://h/x/bag.zip"})", package, kFolder + "p/bag.zip" },
        { R"({"id":"p","type":2,"packageUrl":"https://h/x/bag.zip"})", package, kFolder + "p/bag.-1.zip" },
        { R"({"id":"p","version":3,"type":2,"packageUrl":"https://h/x/bag"})", package, kFolder + "p/bag.3.bag" },
        { R"({"id":"p","version":3,"type":2,"packageUrl":"https://h/x/%2.zip"})", package, kFolder + "p/%2.3.zip" },
        { R"({"id":"p"})", package, kFolder + "p.zip" },
        // Names that would leave the folder, or none at all: no local path.
        { R"({"id":"../up","coverUrl":"https://h/c.png"})", cover, QString() },
        { R"({"id":"a/b","packageUrl":"https://h/bag.zip"})", package, QString() },
        { R"({"packageUrl":"https://h/bag.zip"})", package, QString() },
        { R"({})", package, QString() },
        { R"({"id":"..","type":19})", package, QString() },
        { R"({"id":"p","type":19,"packageUrl":"https://h/x/.."})", package, QString() },
        { R"({"id":"p","type":19,"packageUrl":"https://h/x/"})", package, QString() },
        { R"({"id":"u1","coverUrl":"https://cdn.example.com/no-suffix"})", cover, QString() },
        { R"({"id":"u1","thumbnailUrl":"https://h/t/..?x=1"})", cover, QString() },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.field(materialFrom(c.entry)), c.expected) << c.entry;
}

TEST(CTNHttpMaterialOutputsTest, APageMustBeAnObject)
{
    HTTP::CTNHTTPGetEffectInfoOutput array;
    EXPECT_FALSE(array.parse(QStringLiteral("{\"code\":0,\"data\":[{\"id\":\"x\"}]}")));
    EXPECT_TRUE(array.effectList.isEmpty());

    for (const QString& body : { page(QStringLiteral("[]")), QStringLiteral("{\"code\":0,\"data\":{}}") }) {
        HTTP::CTNHTTPGetEffectInfoOutput output;
        EXPECT_TRUE(output.parse(body));
        EXPECT_TRUE(output.effectList.isEmpty());
    }
}

TEST(CTNHttpMaterialOutputsTest, MaterialsByIdReadEveryFieldAsText)
{
    HTTP::CTNHttpGetMaterialUrlOutput output;
    ASSERT_TRUE(output.parse(QStringLiteral(R"({"code":0,"data":{"elements":[
        {"id":"m1","packageUrl":"p1","customDisPlayName":"first","kind":2,"type":"3"},
        {"id":"m1","packageUrl":"p2"},
        {"id":7,"category":1.5}]}})")));
    ASSERT_EQ(output.materialMap.size(), 2);
    const STNMaterialUrlInfo second = output.materialMap.value(QStringLiteral("m1"));
    EXPECT_EQ(second.packageUrl, QStringLiteral("p2"));
    EXPECT_TRUE(second.customDisplayName.isEmpty());
    EXPECT_EQ(second.kind, 0);
    const STNMaterialUrlInfo numbered = output.materialMap.value(QStringLiteral("7"));
    EXPECT_EQ(numbered.category, 0);
    EXPECT_EQ(numbered.type, 0);

    // A reply without "elements" keeps the map; an empty one empties it.
    EXPECT_TRUE(output.parse(QStringLiteral("{\"code\":0,\"data\":{}}")));
    EXPECT_EQ(output.materialMap.size(), 2);
    EXPECT_TRUE(output.parse(QStringLiteral("{\"code\":0,\"data\":{\"elements\":[]}}")));
    EXPECT_TRUE(output.materialMap.isEmpty());
}

} // namespace
