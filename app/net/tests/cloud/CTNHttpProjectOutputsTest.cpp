#include "CTNHttpProjectOutputs.h"
#include "CTNHttpJobOutputs.h"

#include <gtest/gtest.h>

namespace {

QString projectList(const char* projects)
{
    return QStringLiteral("{\"code\":0,\"data\":{\"projectCount\":3,\"projectList\":%1}}").arg(QLatin1String(projects));
}

SProjectInfo firstProject(const char* project)
{
    HTTP::CTNHttpGetCloudTProjectOutput output;
    EXPECT_TRUE(output.parse(projectList(project)));
    return output.projectList.value(0);
}

TEST(CTNHttpProjectOutputsTest, ProjectIdsAreWrittenWhole)
{
    const std::pair<const char*, const char*> cases[] = {
        { R"([{"projectId":42}])", "42" },
        { R"([{"projectId":1234567}])", "1234567" },
        { R"([{"projectId":9007199254740993}])", "9007199254740993" },
        { R"([{"projectId":-12}])", "-12" },
        { R"([{"projectId":"0012"}])", "0012" },
        { R"([{"projectId":12.5}])", "12.5" },
        { R"([{"projectId":true}])", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstProject(c.first).projectId, QLatin1String(c.second)) << c.first;
}

TEST(CTNHttpProjectOutputsTest, ProjectFieldsKeepTheirReadingRules)
{
    const SProjectInfo project = firstProject(R"([{"coverUrl":"https://h/c.jpg","createdAt":1700000000,
        "modifyAt":"1700000100","path":7,"title":"Trip","duration":"65","uuid":"U-1","userId":"881.9","type":2.9,
        "multiProjectUrl":"https://h/m.json","recognitionResultUrl":"https://h/r.json","jobId":"5","infoUrl":"https://h/i.json"}])");
    EXPECT_EQ(project.coverUrl, QStringLiteral("https://h/c.jpg"));
    EXPECT_EQ(project.createdAt, 1700000000000);
    EXPECT_EQ(project.modifyAt, 1700000100000);
    EXPECT_TRUE(project.path.isEmpty());
    EXPECT_EQ(project.title, QStringLiteral("Trip"));
    EXPECT_EQ(project.duration, 65);
    EXPECT_EQ(project.uuid, QStringLiteral("U-1"));
    EXPECT_EQ(project.userId, 881);
    EXPECT_EQ(project.type, 2);
    EXPECT_EQ(project.jobId, 5);
    EXPECT_EQ(project.infoUrl, QStringLiteral("https://h/i.json"));

    const SProjectInfo numbers = firstProject(R"([{"userId":881,"type":"2","createdAt":"9223372036854776"}])");
    EXPECT_EQ(numbers.userId, 0);
    EXPECT_EQ(numbers.type, 0);
    // Seconds that milliseconds cannot hold read as no time at all.
    EXPECT_EQ(numbers.createdAt, 0);
}

TEST(CTNHttpProjectOutputsTest, OnlyMultiProjectsGiveTheirModificationTimes)
{
    HTTP::CTNHttpGetCloudTProjectOutput output;
    ASSERT_TRUE(output.parse(projectList(R"([{"projectId":1,"modifyAt":10,"multiProjectUrl":"https://h/m"},
        {"projectId":2,"modifyAt":20,"multiProjectUrl":""},{"projectId":3,"modifyAt":30}])")));
    EXPECT_EQ(output.projectCount, 3);
    EXPECT_EQ(output.projectList.size(), 3);
    EXPECT_EQ(output.multiProjectModifyTimes, (QMap<QString, qint64> { { QStringLiteral("1"), 10000 } }));

    for (const QString& body :
        { projectList("[]"), QStringLiteral("{\"code\":0,\"data\":{}}"), QStringLiteral("{\"code\":0}") }) {
        HTTP::CTNHttpGetCloudTProjectOutput empty;
        EXPECT_TRUE(empty.parse(body));
        EXPECT_TRUE(empty.projectList.isEmpty());
        EXPECT_TRUE(empty.multiProjectModifyTimes.isEmpty());
    }
}

TEST(CTNHttpProjectOutputsTest, UpdatesAndBatchQueriesReadTheirProjects)
{
    HTTP::CTNHttpUpdate3TProjectOutput update;
    ASSERT_TRUE(
        update.parse(QStringLiteral(R"({"code":1,"data":{"projectId":77,"jobId":"9","duration":50,"title":"T"}})")));
    EXPECT_EQ(update.project.projectId, QStringLiteral("77"));
    EXPECT_EQ(update.project.jobId, 9);
    EXPECT_EQ(update.project.duration, 0);
    EXPECT_EQ(update.project.title, QStringLiteral("T"));

    HTTP::CTNHttpBatchQueryCloudProOutput batch;
    ASSERT_TRUE(batch.parse(QStringLiteral(
        R"({"code":0,"data":{"projectList":[{"id":5,"modifyAt":"7"},{"id":"5","modifyAt":8},{"modifyAt":1}]}})")));
    EXPECT_EQ(batch.modifyTimes, (QMap<QString, qint64> { { QStringLiteral("5"), 8000 }, { QString(), 1000 } }));

    HTTP::CTNHttpBatchQueryCloudProOutput failed;
    EXPECT_FALSE(failed.parse(QStringLiteral(R"({"code":4,"data":{"projectList":[{"id":5,"modifyAt":7}]}})")));
    EXPECT_TRUE(failed.modifyTimes.isEmpty());
}

TEST(CTNHttpProjectOutputsTest, JobProgressReadsWhatIsThereAndKeepsTheRest)
{
    HTTP::CTNHttpJobProgressOutput untouched;
    ASSERT_TRUE(untouched.parse(QStringLiteral(R"({"code":0,"data":{"createdAt":1700000000,"jobId":12,"title":5}})")));
    EXPECT_EQ(untouched.createdAt, 1700000000);
    EXPECT_EQ(untouched.jobId, 12);
    EXPECT_DOUBLE_EQ(untouched.progress, 1.0);
    EXPECT_EQ(untouched.status, 2);
    EXPECT_EQ(untouched.jobType, 1);
    EXPECT_TRUE(untouched.title.isEmpty());

    HTTP::CTNHttpJobProgressOutput read;
    ASSERT_TRUE(read.parse(QStringLiteral(
        R"({"code":0,"data":{"jobId":2.5,"jobType":3,"progress":"0.5","projectId":"17","status":1,"videoUrl":"https://h/v.mp4"}})")));
    EXPECT_EQ(read.createdAt, 0);
    EXPECT_EQ(read.jobId, 0);
    EXPECT_EQ(read.jobType, 3);
    EXPECT_DOUBLE_EQ(read.progress, 0.0);
    EXPECT_EQ(read.projectId, 17);
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.videoUrl, QStringLiteral("https://h/v.mp4"));

    HTTP::CTNHttpVideoCreateOnServerOutput render;
    ASSERT_TRUE(render.parse(QStringLiteral(R"({"code":0,"data":{"jobId":31}})")));
    EXPECT_EQ(render.jobId, QStringLiteral("31"));
}

} // namespace
