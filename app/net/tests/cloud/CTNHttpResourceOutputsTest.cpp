#include "CTNHttpResourceOutputs.h"

#include <gtest/gtest.h>

namespace {

const QString kCache = QStringLiteral("/cache/");

QString resourceReply(const char* payload)
{
    return QStringLiteral("{\"code\":0,\"data\":%1}").arg(QString::fromUtf8(payload));
}

SResourceInfo listedResource(const char* resource)
{
    HTTP::CTNHttpGetResourceOutput output;
    output.folder = kCache;
    EXPECT_TRUE(
        output.parse(QStringLiteral("{\"code\":0,\"data\":{\"resourceList\":[%1]}}").arg(QString::fromUtf8(resource))));
    return output.resourceList.value(0);
}

TEST(CTNHttpResourceOutputsTest, AListedResourceKeepsItsFilesInItsOwnFolder)
{
    const SResourceInfo resource
        = listedResource(R"({"id":"r7","url":"https://h/a/v.mp4","m3u8Url":"https://h/a/v.m3u8?t=1",
        "coverUrl":"https://h/a/c.jpg","title":"Beach","mediaType":"2","status":3,"jobId":"4","isPublic":"0","createdAt":"99",
        "duration":1500,"leftChannelUrl":"https://h/l","rightChannelUrl":"https://h/r",
        "thumbnails":[{"time":"2000000","url":"https://h/t2.jpg"},{"url":"https://h/t0.jpg"},{"time":2000000,"url":"https://h/t2b.jpg"}],
        "thumbnailInfo":{"extension":"jpg","urlPrefix":"https://h/strip/"}})");
    EXPECT_EQ(resource.filePath, kCache + "resource/r7/v.mp4");
    EXPECT_EQ(resource.coverPath, kCache + "resource/r7/c.jpg");
    EXPECT_EQ(resource.m3u8Path, kCache + "resource/r7/v.m3u8");
    EXPECT_EQ(resource.title, QStringLiteral("Beach"));
    EXPECT_EQ(resource.mediaType, 2);
    EXPECT_EQ(resource.status, 3);
    EXPECT_EQ(resource.jobId, 4);
    EXPECT_FALSE(resource.isPublic);
    EXPECT_EQ(resource.createdAt, 99u);
    EXPECT_EQ(resource.duration, 1500u);
    EXPECT_EQ(resource.leftChannelUrl, QStringLiteral("https://h/l"));
    EXPECT_EQ(resource.thumbnails,
        (QMap<qint64, QString> {
            { 0, QStringLiteral("https://h/t0.jpg") }, { 2000000, QStringLiteral("https://h/t2b.jpg") } }));
    EXPECT_EQ(resource.thumbnailExtension, QStringLiteral("jpg"));
    EXPECT_EQ(resource.thumbnailUrlPrefix, QStringLiteral("https://h/strip/"));
    // A strip without an interval reads as 0, not as the default.
    EXPECT_EQ(resource.thumbnailInterval, 0);
    EXPECT_EQ(listedResource(R"({"id":"r1"})").thumbnailInterval, 1000);
}

TEST(CTNHttpResourceOutputsTest, MembersReadAsTextAreAlwaysAssigned)
{
    const std::pair<const char*, bool> publicCases[] = {
        { R"({"isPublic":"0"})", false },
        { R"({"isPublic":0})", false },
        { R"({"isPublic":true})", true },
        { R"({"isPublic":"1"})", true },
        { R"({})", false },
    };
    for (const auto& c : publicCases)
        EXPECT_EQ(listedResource(c.first).isPublic, c.second) << c.first;
    const SResourceInfo bare = listedResource(R"({"url":5})");
    EXPECT_EQ(bare.mediaType, 0);
    EXPECT_TRUE(bare.url.isEmpty());
    EXPECT_EQ(listedResource(R"({"createdAt":1700000000000})").createdAt, 0u);
}

TEST(CTNHttpResourceOutputsTest, NamesThatWouldLeaveTheCacheGiveNoLocalFile)
{
    const char* cases[] = {
        R"({"id":"../../etc","url":"https://h/v.mp4","coverUrl":"https://h/c.jpg","m3u8Url":"https://h/v.m3u8"})",
        R"({"id":"a/b","url":"https://h/v.mp4","coverUrl":"https://h/c.jpg","m3u8Url":"https://h/v.m3u8"})",
        R"({"url":"https://h/v.mp4","coverUrl":"https://h/c.jpg","m3u8Url":"https://h/v.m3u8"})",
        R"({"id":"r1","url":"https://h/x/..","coverUrl":"https://h/x/","m3u8Url":""})",
    };
    for (const char* resource : cases) {
        const SResourceInfo parsed = listedResource(resource);
        EXPECT_TRUE(parsed.filePath.isEmpty()) << resource;
        EXPECT_TRUE(parsed.coverPath.isEmpty()) << resource;
        EXPECT_TRUE(parsed.m3u8Path.isEmpty()) << resource;
    }
}

TEST(CTNHttpResourceOutputsTest, BothMapsHoldTheLastResourceOfEachUrl)
{
    HTTP::CTNHttpGetResourceOutput output;
    output.folder = kCache;
    ASSERT_TRUE(output.parse(resourceReply(
        R"({"resourceCount":3,"resourceList":[{"id":"a","url":"u1"},{"id":"b","url":"u2"},{"id":"c","url":"u1"}]})")));
    EXPECT_EQ(output.resourceCount, 3);
    EXPECT_EQ(output.resourceList.size(), 3);
    EXPECT_EQ(output.resourceMap.size(), 2);
    EXPECT_EQ(output.resourceMap.value(QStringLiteral("u1")).id, QStringLiteral("c"));
    EXPECT_EQ(output.resourceUrlMap.value(QStringLiteral("u1")).id, QStringLiteral("c"));

    HTTP::CTNHttpGetResourceOutput empty;
    EXPECT_TRUE(empty.parse(resourceReply(R"({"resourceList":[]})")));
    EXPECT_TRUE(empty.resourceList.isEmpty());
    EXPECT_TRUE(empty.resourceMap.isEmpty());
}

TEST(CTNHttpResourceOutputsTest, AReverseIsItsJobUntilTheReversedResourceExists)
{
    HTTP::CTNHttpGetResourceReverseOutput pending;
    pending.folder = kCache;
    ASSERT_TRUE(pending.parse(resourceReply(R"({"jobId":88,"url":"https://h/rev.mp4"})")));
    EXPECT_EQ(pending.jobId, QStringLiteral("88"));
    EXPECT_TRUE(pending.resource.url.isEmpty());
    EXPECT_EQ(pending.resource.mediaType, 1);

    HTTP::CTNHttpGetResourceReverseOutput done;
    done.folder = kCache;
    ASSERT_TRUE(
        done.parse(resourceReply(R"({"id":"r5","url":"https://h/rev.mp4","coverUrl":"https://h/rc.jpg","status":3,
        "thumbnails":[{"time":1,"url":"t"}]})")));
    EXPECT_TRUE(done.jobId.isEmpty());
    EXPECT_EQ(done.resource.filePath, kCache + "resource/reverse/rev.mp4");
    EXPECT_EQ(done.resource.coverPath, kCache + "resource/reverse/rc.jpg");
    EXPECT_TRUE(done.resource.id.isEmpty());
    EXPECT_EQ(done.resource.status, 0);
    EXPECT_EQ(done.resource.thumbnails.value(1), QStringLiteral("t"));
}

TEST(CTNHttpResourceOutputsTest, OneResourceByIdAndANewResourceAreRead)
{
    HTTP::CTNHttpGetResourceByIDOutput byId;
    ASSERT_TRUE(
        byId.parse(resourceReply(R"({"id":12,"url":"https://h/v.mp4","mediaType":"3","isPublic":1,"jobId":4})")));
    EXPECT_EQ(byId.resource.id, QStringLiteral("12"));
    EXPECT_EQ(byId.resource.url, QStringLiteral("https://h/v.mp4"));
    EXPECT_EQ(byId.resource.mediaType, 3);
    EXPECT_TRUE(byId.resource.isPublic);
    EXPECT_EQ(byId.resource.jobId, 0);
    EXPECT_TRUE(byId.resource.filePath.isEmpty());

    HTTP::CTNHttpCreateResourceOutput created;
    ASSERT_TRUE(created.parse(resourceReply(R"({"id":12,"jobId":"j3"})")));
    EXPECT_EQ(created.resourceId, QStringLiteral("12"));
    EXPECT_EQ(created.jobId, QStringLiteral("j3"));
}

} // namespace
