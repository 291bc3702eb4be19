#include "CTNHttpTaskParameter.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(CTNHttpTaskParameterTest, ARecordStartsWithTheDefaultsOfARequest)
{
    CTNHttpTaskParameter task;
    EXPECT_EQ(task.getPriority(), 4);
    EXPECT_EQ(task.getTimeout(), 300000);
    EXPECT_EQ(task.getTaskType(), 0);
    ASSERT_NE(task.getResponse(), nullptr);
    EXPECT_FALSE(task.getResponse()->success);
    EXPECT_EQ(task.getMultiPart(), nullptr);
    EXPECT_EQ(task.getExtraValue(QStringLiteral("authed")), QString());
    task.setExtraValue(QStringLiteral("authed"), QStringLiteral("1"));
    task.setExtraValue(QStringLiteral("authed"), QStringLiteral("2"));
    EXPECT_EQ(task.getExtraValue(QStringLiteral("authed")), QStringLiteral("2"));
}

TEST(CTNHttpTaskParameterTest, OnlyTextsThatParseBecomeTheJsonBody)
{
    CTNHttpTaskParameter task;
    task.setJsonBody(QStringLiteral("{\"a\":1,\"b\":[true,\"x\"]}"));
    const QJsonDocument body = task.getJsonBody();
    EXPECT_EQ(body.toJson(QJsonDocument::Compact), QByteArrayLiteral("{\"a\":1,\"b\":[true,\"x\"]}"));
    EXPECT_EQ(task.getJsonBodyText(), QString::fromUtf8(body.toJson(QJsonDocument::Indented)));

    for (const QString& text : { QString(), QStringLiteral("{\"a\":"), QStringLiteral("not json") }) {
        task.setJsonBody(text);
        EXPECT_EQ(task.getJsonBody(), body) << text.toStdString();
    }
}

TEST(CTNHttpTaskParameterTest, AMultipartBodyBelongsToTheRecord)
{
    auto task = std::make_unique<CTNHttpTaskParameter>();
    EXPECT_FALSE(task->addFormField(QStringLiteral("name"), QStringLiteral("no body yet")));
    task->newMultiPart();
    QPointer<QHttpMultiPart> first = task->getMultiPart();
    ASSERT_TRUE(first);
    task->newMultiPart();
    EXPECT_FALSE(first);
    QPointer<QHttpMultiPart> second = task->getMultiPart();
    task.reset();
    EXPECT_FALSE(second);
}

} // namespace
