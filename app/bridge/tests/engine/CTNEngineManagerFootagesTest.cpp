// The footage lists a draft keeps: one compact JSON text per list, members in key order, and a
// reader that takes only string members and fails only on an empty list or a text that is no JSON.
#include "CTNEngineManager.h"

#include <gtest/gtest.h>

namespace {

TEST(CTNEngineManagerFootagesTest, ARecordListIsOneCompactTextUnderTheKeyOfItsKind)
{
    STNFootageResInfo local;
    local.path = QStringLiteral("/media/a.mp4");
    local.displayName = QStringLiteral("a.mp4");
    STNFootageResInfo cloud;
    cloud.path = QStringLiteral("/cache/b.mp3");
    cloud.publicPath = QStringLiteral("https://media.example/b.mp3");
    cloud.resType = QStringLiteral("myRes");

    EXPECT_EQ(CTNEngineManager::getJsonStrByFootageInfo({ local }, false),
        QStringList { QStringLiteral(
            R"({"footages":[{"displayName":"a.mp4","path":"/media/a.mp4","publicPath":"","resType":"local"}]})") });
    const QStringList audio = CTNEngineManager::getJsonStrByFootageInfo({ local, cloud }, true);
    ASSERT_EQ(audio.size(), 1);
    EXPECT_TRUE(audio.first().startsWith(QStringLiteral(R"({"audioFootages":[)")));
    EXPECT_TRUE(CTNEngineManager::getJsonStrByFootageInfo({}, false).isEmpty());

    QList<STNFootageResInfo> back;
    ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(audio, back, false));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].publicPath, cloud.publicPath);
    EXPECT_EQ(back[1].resType, QStringLiteral("myRes"));
    // The media list of an audio text is empty, and read.
    EXPECT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(audio, back, true));
    EXPECT_TRUE(back.isEmpty());
}

TEST(CTNEngineManagerFootagesTest, OnlyTheFirstTextIsReadAndMistypedMembersReadAsTheirDefaults)
{
    const struct {
        const char* text;
        bool read;
        int count;
        const char* firstPath;
        const char* firstResType;
    } cases[] = {
        { R"({"footages":[{"path":7,"resType":false},{"path":"/b"}]})", true, 2, "", "local" },
        { R"({"footages":{"path":"/a"}})", true, 0, "", "" },
        { R"({"footages":["text",{"path":"/a","resType":"publicRes"}]})", true, 2, "", "local" },
        { R"({"footages":[{"path":"/a","resType":"publicRes"}]})", true, 1, "/a", "publicRes" },
        { "not json", false, 0, "", "" },
        { "[]", true, 0, "", "" },
    };
    for (const auto& item : cases) {
        QList<STNFootageResInfo> read { STNFootageResInfo() };
        EXPECT_EQ(
            CTNEngineManager::getFootageInfoByJsonStr(
                { QString::fromUtf8(item.text), QStringLiteral(R"({"footages":[{"path":"/second"}]})") }, read, true),
            item.read)
            << item.text;
        ASSERT_EQ(read.size(), item.count) << item.text;
        if (item.count > 0) {
            EXPECT_EQ(read.first().path, QString::fromUtf8(item.firstPath)) << item.text;
            EXPECT_EQ(read.first().resType, QString::fromUtf8(item.firstResType)) << item.text;
        }
    }
    QList<STNFootageResInfo> none { STNFootageResInfo() };
    EXPECT_FALSE(CTNEngineManager::getFootageInfoByJsonStr({}, none, true));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
