#include "CTNHttpThreadManager.h"
#include "CTNHttpTaskParameter.h"
#include "TNLoopbackTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

#include <map>
#include <random>

namespace {

// Stands in for the HTTP service's reply slots: hears each request's answer on this thread,
// keeps what it said, and deletes the request.
class CReplySlot : public QObject {
public:
    void watch(CTNHttpTaskParameter* task)
    {
        const QString id = task->getTaskId() + QLatin1Char('@') + task->getUrl();
        connect(task, &CTNHttpTaskParameter::signalTaskResponse, this, [this, task, id] {
            ++answers[id];
            responses[id] = *task->getResponse();
            ++total;
            task->deleteLater();
        });
    }
    bool waitForAnswers(int count, int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        while (total < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return total >= count;
    }

    std::map<QString, int> answers;
    std::map<QString, CTNHttpTaskResponse> responses;
    int total = 0;
};

class CTNHttpThreadManagerTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        STNScriptedReply stalled = STNScriptedReply::withBody("{}");
        stalled.stallAfterBytes = 0;
        m_server.answer(QStringLiteral("/stall"), stalled);
        m_server.answer(QStringLiteral("/order"), STNScriptedReply::withBody("{}"));
        // Stopped, so that requests wait in the queue until the test lets the pool go.
        m_pool = CTNHttpThreadManager::getInstance();
        m_pool->stopWorkers();
    }
    void TearDown() override
    {
        CTNHttpThreadManager::destroyInstance();
        m_slot.waitForAnswers(m_queued, 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TNLoopbackTest::TearDown();
    }

    CTNHttpTaskParameter* queue(int kind, const QString& url, const QString& taskId, int priority)
    {
        auto task = std::make_unique<CTNHttpTaskParameter>();
        task->setTaskType(kind);
        task->setUrl(url);
        task->setTaskId(taskId);
        task->setPriority(priority);
        m_slot.watch(task.get());
        CTNHttpTaskParameter* queued = task.release();
        if (m_pool->addTask(queued))
            ++m_queued;
        return queued;
    }

    // Fifteen requests that never end take fifteen workers, so the one left runs the rest one
    // after the other, in the order the queue gives them.
    void occupyAllWorkersButOne()
    {
        for (int i = 0; i < CTNHttpThreadManager::WorkerCount - 1; ++i)
            queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("stall?n=%1").arg(i)), QStringLiteral("stall"),
                9);
    }

    void letThePoolGo()
    {
        m_pool->createWorkers();
        m_pool->start();
    }

    QStringList orderSeen(int count)
    {
        EXPECT_TRUE(m_server.waitForRequests(CTNHttpThreadManager::WorkerCount - 1 + count, 30000));
        QStringList order;
        for (const STNRecordedRequest& request : m_server.requestsTo(QStringLiteral("order")))
            order.append(request.query.queryItemValue(QStringLiteral("id")));
        return order;
    }

    CTNHttpThreadManager* m_pool = nullptr;
    CReplySlot m_slot;
    int m_queued = 0;
};

TEST_F(CTNHttpThreadManagerTest, WaitingRequestsStartByPriorityThenByArrival)
{
    occupyAllWorkersButOne();
    const auto order = [this](const char* id, int priority, const char* taskId = nullptr) {
        queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("order?id=%1").arg(QLatin1String(id))),
            taskId ? QLatin1String(taskId) : QLatin1String(id), priority);
    };
    order("a", 3);
    order("b", 6);
    order("c", 4);
    order("d", 6);
    order("e", 3, "e1perViewid");
    order("f", 7, "f1perViewid");
    // A preview the user clicked goes ahead of everything below 6; one already above 6 stays.
    m_pool->raiseTaskPriority(QStringLiteral("e1perViewid"), 6);
    m_pool->raiseTaskPriority(QStringLiteral("f1perViewid"), 6);
    letThePoolGo();
    EXPECT_EQ(orderSeen(6), (QStringList { "f", "b", "d", "e", "c", "a" }));
}

TEST_F(CTNHttpThreadManagerTest, OnlyTheVerySameRequestIsQueuedOnce)
{
    m_server.answer(QStringLiteral("/cover.png"), STNScriptedReply::withPattern(100));
    m_server.answer(QStringLiteral("/report"), STNScriptedReply::withBody("{}"));
    const QString cover = m_server.url(QStringLiteral("cover.png"));

    CTNHttpTaskParameter* first = queue(CTNHttpTaskParameter::Download, cover, QStringLiteral("m1coverid"), 5);
    first->setFilePath(path(QStringLiteral("a.png")));
    auto twin = std::make_unique<CTNHttpTaskParameter>();
    twin->setTaskType(CTNHttpTaskParameter::Download);
    twin->setUrl(cover);
    twin->setTaskId(QStringLiteral("m1coverid"));
    twin->setFilePath(path(QStringLiteral("a.png")));
    QPointer<CTNHttpTaskParameter> released = twin.get();
    EXPECT_TRUE(m_pool->addTask(twin.release()));

    // One address into another file, and two different bodies to one address, are other requests.
    queue(CTNHttpTaskParameter::Download, cover, QStringLiteral("m2coverid"), 5)
        ->setFilePath(path(QStringLiteral("b.png")));
    for (const char* body : { "{\"n\":1}", "{\"n\":2}" }) {
        CTNHttpTaskParameter* report
            = queue(CTNHttpTaskParameter::JsonPost, m_server.url(QStringLiteral("report")), QStringLiteral("r"), 4);
        report->setJsonBody(QLatin1String(body));
    }
    // A request handed in twice is still one request.
    CTNHttpTaskParameter* again
        = queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("order?id=x")), QStringLiteral("x"), 4);
    EXPECT_TRUE(m_pool->addTask(again));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(released);
    letThePoolGo();
    ASSERT_TRUE(m_slot.waitForAnswers(m_queued, 30000));
    EXPECT_EQ(m_server.requests().size(), 5);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("cover.png")).size(), 2);
    QList<QByteArray> bodies;
    for (const STNRecordedRequest& request : m_server.requestsTo(QStringLiteral("report")))
        bodies.append(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (QList<QByteArray> { "{\"n\":1}", "{\"n\":2}" }));
    EXPECT_EQ(readFile(path(QStringLiteral("a.png"))), patternBytes(0, 100));
    EXPECT_EQ(readFile(path(QStringLiteral("b.png"))), patternBytes(0, 100));
    for (const auto& answer : m_slot.answers)
        EXPECT_EQ(answer.second, answer.first.startsWith(QStringLiteral("r@")) ? 2 : 1) << answer.first.toStdString();

    // Once handed over, the same request may be queued again.
    queue(CTNHttpTaskParameter::Download, cover, QStringLiteral("m1coverid"), 5)
        ->setFilePath(path(QStringLiteral("a.png")));
    ASSERT_TRUE(m_slot.waitForAnswers(m_queued, 30000));
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("cover.png")).size(), 3);
}

// Withdrawing a task id prefix answers its waiting and running requests as cancelled and leaves
// every other request to run.
TEST_F(CTNHttpThreadManagerTest, WithdrawingAPrefixCancelsItsWaitingAndRunningRequestsOnly)
{
    queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("order?id=waiting")), QStringLiteral("7-split-w"), 4);
    queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("order?id=other")), QStringLiteral("17-split-o"), 4);
    m_pool->cancelTasks(QStringLiteral("7-split-"));
    ASSERT_TRUE(m_slot.waitForAnswers(1, 20000));
    letThePoolGo();
    ASSERT_TRUE(m_slot.waitForAnswers(2, 20000));
    queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("stall?n=running")), QStringLiteral("7-split-r"), 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_server.requestsTo(QStringLiteral("stall")).isEmpty(); }, 20000));
    m_pool->cancelTasks(QStringLiteral("7-split-"));
    ASSERT_TRUE(m_slot.waitForAnswers(3, 20000));

    const auto said = [this](const char* id, const char* path) {
        return m_slot.responses.at(QLatin1String(id) + QLatin1Char('@') + m_server.url(QLatin1String(path)));
    };
    EXPECT_EQ(said("7-split-w", "order?id=waiting").errorText, QStringLiteral("Operation canceled"));
    EXPECT_TRUE(said("17-split-o", "order?id=other").success);
    EXPECT_FALSE(said("7-split-r", "stall?n=running").success);
    const QList<STNRecordedRequest> sent = m_server.requestsTo(QStringLiteral("order"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().query.queryItemValue(QStringLiteral("id")), QStringLiteral("other"));
}

TEST_F(CTNHttpThreadManagerTest, AFullQueueRefusesAndReleasesTheRequestAndShutDownAnswersTheRest)
{
    for (int i = 0; i < CTNHttpThreadManager::MaxWaitingTasks; ++i)
        queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("order?id=%1").arg(i)), QStringLiteral("w"), 4);
    ASSERT_EQ(m_queued, CTNHttpThreadManager::MaxWaitingTasks);
    auto extra = std::make_unique<CTNHttpTaskParameter>();
    extra->setTaskType(CTNHttpTaskParameter::Get);
    extra->setTaskId(QStringLiteral("extra"));
    extra->setUrl(m_server.url(QStringLiteral("order?id=extra")));
    QPointer<CTNHttpTaskParameter> refused = extra.get();
    EXPECT_FALSE(m_pool->addTask(extra.release()));
    EXPECT_FALSE(m_pool->addTask(nullptr));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(refused);

    CTNHttpThreadManager::destroyInstance();
    ASSERT_TRUE(m_slot.waitForAnswers(m_queued, 20000));
    EXPECT_EQ(int(m_slot.answers.size()), CTNHttpThreadManager::MaxWaitingTasks);
    for (const auto& response : m_slot.responses) {
        EXPECT_FALSE(response.second.success);
        EXPECT_EQ(response.second.errorText, QStringLiteral("Operation canceled"));
        EXPECT_EQ(response.second.taskId, QStringLiteral("w"));
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(CTNHttpThreadManagerTest, HundredsOfMixedRequestsAreEachAnsweredOnceAndSeenOnce)
{
    // The script by request number: some fail on the server, some lose their connection, some
    // are slow.
    const auto scriptFor = [](int id) {
        if (id % 7 == 0)
            return STNScriptedReply::withStatus(500);
        STNScriptedReply reply = STNScriptedReply::withBody(QByteArray::number(id));
        if (id % 11 == 0)
            reply.dropAfterBytes = 1;
        if (id % 5 == 0)
            reply.delayMs = 150;
        return reply;
    };
    m_server.answerWith(QStringLiteral("/load"), [scriptFor](const STNRecordedRequest& request) {
        return scriptFor(request.query.queryItemValue(QStringLiteral("id")).toInt());
    });
    letThePoolGo();

    constexpr int count = 320;
    std::mt19937 random(121);
    for (int id = 1; id <= count; ++id) {
        const int kinds[] = { CTNHttpTaskParameter::Get, CTNHttpTaskParameter::JsonPost, CTNHttpTaskParameter::Download,
            CTNHttpTaskParameter::MultipartPost };
        const int kind = kinds[random() % 4];
        CTNHttpTaskParameter* task = queue(
            kind, m_server.url(QStringLiteral("load?id=%1").arg(id)), QString::number(id), 3 + int(random() % 4));
        if (kind == CTNHttpTaskParameter::Download)
            task->setFilePath(path(QStringLiteral("%1.bin").arg(id)));
        if (kind == CTNHttpTaskParameter::JsonPost) {
            task->addHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
            task->setJsonBody(QStringLiteral("{\"id\":%1}").arg(id));
        }
        if (kind == CTNHttpTaskParameter::MultipartPost) {
            task->newMultiPart();
            task->addFormField(QStringLiteral("id"), QString::number(id));
        }
    }
    // The pace is one start per 20 milliseconds; the bound leaves room for a loaded machine.
    ASSERT_TRUE(m_slot.waitForAnswers(count, count * 20 * 5 + 30000)) << m_slot.total;

    std::map<int, int> seen;
    for (const STNRecordedRequest& request : m_server.requestsTo(QStringLiteral("load"))) {
        ++seen[request.query.queryItemValue(QStringLiteral("id")).toInt()];
    }
    for (const auto& answer : m_slot.answers) {
        const int id = answer.first.section(QLatin1Char('@'), 0, 0).toInt();
        SCOPED_TRACE(
            QStringLiteral("%1 kind %2").arg(id).arg(m_slot.responses.at(answer.first).taskType).toStdString());
        EXPECT_EQ(answer.second, 1);
        EXPECT_EQ(seen[id], 1);
        const CTNHttpTaskResponse& response = m_slot.responses.at(answer.first);
        const bool fails = id % 7 == 0 || id % 11 == 0;
        EXPECT_EQ(response.success, !fails) << response.errorText.toStdString();
        if (id % 7 == 0) {
            EXPECT_EQ(response.errorText, QStringLiteral("Server internal error"));
        }
        if (fails)
            continue;
        if (response.taskType == CTNHttpTaskParameter::Download) {
            EXPECT_EQ(readFile(path(QStringLiteral("%1.bin").arg(id))), QByteArray::number(id));
        } else {
            EXPECT_EQ(response.body, QString::number(id));
        }
    }
    EXPECT_EQ(int(seen.size()), count);

    // Shut down while requests run and wait: each is still answered once, and none is sent twice.
    for (int id = count + 1; id <= count + 100; ++id)
        queue(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("load?id=%1").arg(id * 5)),
            QString::number(id * 5), 4);
    ASSERT_TRUE(m_server.waitForRequests(int(m_server.requests().size()) + 3, 20000));
    CTNHttpThreadManager::destroyInstance();
    ASSERT_TRUE(m_slot.waitForAnswers(m_queued, 30000));
    for (const auto& answer : m_slot.answers)
        EXPECT_EQ(answer.second, 1) << answer.first.toStdString();
    std::map<int, int> seenAtTheEnd;
    for (const STNRecordedRequest& request : m_server.requestsTo(QStringLiteral("load")))
        ++seenAtTheEnd[request.query.queryItemValue(QStringLiteral("id")).toInt()];
    for (const auto& times : seenAtTheEnd)
        EXPECT_EQ(times.second, 1) << times.first;
}

} // namespace
