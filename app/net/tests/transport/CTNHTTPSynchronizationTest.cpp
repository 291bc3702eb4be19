#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "TNLoopbackTest.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMutex>
#include <QTest>

#include <thread>

namespace {

using CTNHTTPSynchronizationTest = TNLoopbackTest;

QStringList g_traceTexts;

void collectTrace(const QString& text, const QString& extra)
{
    g_traceTexts.append(text + QLatin1Char('|') + extra);
}

// Qt's messages may come from the transport's threads.
QMutex g_transportMessagesMutex;
QStringList g_transportMessages;

void collectTransportMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const QMutexLocker lock(&g_transportMessagesMutex);
    g_transportMessages.append(text);
}

TEST_F(CTNHTTPSynchronizationTest, HeadersGoOutInOrderAsUtf8AndJsonAsIndentedText)
{
    m_server.answer(
        QStringLiteral("/api"), STNScriptedReply::withBody(QByteArrayLiteral("{\"ok\":\"gr\xc3\xbc\xc3\x9f\"}")));
    auto get = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("api?page=2&name=a%20b")));
    get->addHeader(QStringLiteral("X-First"), QStringLiteral("Zoë"));
    get->addHeader(QStringLiteral("X-Broken"), QStringLiteral("a\r\nInjected: yes"));
    get->addHeader(QStringLiteral("X-Empty"), QString());
    get->addHeader(QStringLiteral("token"), QStringLiteral("t1"));
    const CTNHttpTaskResponse got = runInline(*get);
    EXPECT_TRUE(got.success) << got.errorText.toStdString();
    EXPECT_EQ(got.body, QStringLiteral("{\"ok\":\"grüß\"}"));
    EXPECT_EQ(got.taskId, QStringLiteral("task"));
    EXPECT_EQ(got.taskType, int(CTNHttpTaskParameter::Get));

    auto post = request(CTNHttpTaskParameter::JsonPost, m_server.url(QStringLiteral("api")));
    post->addHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    post->setJsonBody(QStringLiteral("{\"materialId\":\"m1\",\"list\":[1,true]}"));
    EXPECT_TRUE(runInline(*post).success);

    const QList<STNRecordedRequest> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 2);
    const STNRecordedRequest& sentGet = requests.at(0);
    EXPECT_EQ(sentGet.method, QByteArrayLiteral("GET"));
    EXPECT_EQ(sentGet.query.queryItemValue(QStringLiteral("name")), QStringLiteral("a b"));
    EXPECT_EQ(sentGet.header("X-First"), QByteArrayLiteral("Zo\xc3\xab"));
    EXPECT_FALSE(sentGet.hasHeader("X-Broken"));
    EXPECT_FALSE(sentGet.hasHeader("Injected"));
    EXPECT_FALSE(sentGet.hasHeader("X-Empty"));
    int first = -1;
    int token = -1;
    for (int i = 0; i < sentGet.headers.size(); ++i) {
        if (sentGet.headers.at(i).first == "X-First")
            first = i;
        if (sentGet.headers.at(i).first == "token")
            token = i;
    }
    EXPECT_LT(first, token);

    const STNRecordedRequest& sentPost = requests.at(1);
    EXPECT_EQ(sentPost.method, QByteArrayLiteral("POST"));
    EXPECT_EQ(sentPost.header("Content-Type"), QByteArrayLiteral("application/json"));
    EXPECT_EQ(sentPost.body, QJsonDocument::fromJson(sentPost.body).toJson(QJsonDocument::Indented));
    EXPECT_EQ(QJsonDocument::fromJson(sentPost.body), post->getJsonBody());
}

TEST_F(CTNHTTPSynchronizationTest, FormBodiesArriveAsTheirParts)
{
    const QByteArray cover = QByteArrayLiteral("\x89PNG cover bytes");
    writeFile(path(QStringLiteral("my \"cover\".png")), cover);
    m_server.answer(QStringLiteral("/form"), STNScriptedReply::withBody("{}"));

    struct SCase {
        int kind;
        QByteArray contentTypeStart;
    };
    const SCase cases[] = {
        { CTNHttpTaskParameter::MultipartPost, "multipart/form-data; boundary=" },
        { CTNHttpTaskParameter::BoundaryMultipartPost, "multipart/form-data;boundary=bduploadstr" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto task = request(c.kind, m_server.url(QStringLiteral("form")));
        task->newMultiPart();
        EXPECT_TRUE(task->addFormField(QStringLiteral("loginName"), QStringLiteral("zoë")));
        EXPECT_TRUE(task->addFormField(QStringLiteral("isSubAccount"), true));
        EXPECT_FALSE(task->addFormField(QString(), QStringLiteral("nameless")));
        EXPECT_TRUE(task->addFilePart(
            QStringLiteral("coverFile"), path(QStringLiteral("my \"cover\".png")), CTNHttpTaskParameter::PngContent));
        EXPECT_FALSE(task->addFilePart(QStringLiteral("previewVideoFile"), path(QStringLiteral("missing.mp4")),
            CTNHttpTaskParameter::VideoContent));
        const CTNHttpTaskResponse response = runInline(*task);
        EXPECT_TRUE(response.success) << response.errorText.toStdString();

        const STNRecordedRequest sent = m_server.requests().last();
        EXPECT_TRUE(sent.header("Content-Type").startsWith(c.contentTypeStart))
            << sent.header("Content-Type").constData();
        ASSERT_EQ(sent.parts.size(), 3);
        EXPECT_EQ(sent.parts.at(0).name, QStringLiteral("loginName"));
        EXPECT_EQ(sent.parts.at(0).body, QByteArrayLiteral("zo\xc3\xab"));
        EXPECT_FALSE(sent.parts.at(0).hasHeader("Content-Type"));
        EXPECT_EQ(sent.parts.at(1).body, QByteArrayLiteral("true"));
        EXPECT_EQ(sent.parts.at(2).name, QStringLiteral("coverFile"));
        // A quote in a file's name cannot end its header early.
        EXPECT_EQ(sent.parts.at(2).fileName, QStringLiteral("my %22cover%22.png"));
        EXPECT_EQ(sent.parts.at(2).header("Content-Type"), QByteArrayLiteral("image/png"));
        EXPECT_EQ(sent.parts.at(2).body, cover);
    }
}

TEST_F(CTNHTTPSynchronizationTest, FileBodiesStreamTheWholeFileWithProgress)
{
    const QByteArray content = patternBytes(7, 3 * 1024 * 1024 + 5);
    writeFile(path(QStringLiteral("upload.bin")), content);
    m_server.answer(QStringLiteral("/upload"), STNScriptedReply::withBody("{}"));

    for (const int kind : { int(CTNHttpTaskParameter::FilePost), int(CTNHttpTaskParameter::FilePartPost) }) {
        SCOPED_TRACE(kind);
        auto task = request(kind, m_server.url(QStringLiteral("upload")));
        task->setFilePath(path(QStringLiteral("upload.bin")));
        // The network stack ends an upload's progress with (0, 0).
        qlonglong mostDone = 0;
        qlonglong totalThen = 0;
        QObject::connect(task.get(), &CTNHttpTaskParameter::signaldDownloadTaskProgress,
            [&](const QString& taskId, qlonglong done, qlonglong total) {
                EXPECT_EQ(taskId, QStringLiteral("task"));
                if (done > mostDone) {
                    mostDone = done;
                    totalThen = total;
                }
            });
        EXPECT_TRUE(runInline(*task).success);
        EXPECT_GE(totalThen, qlonglong(content.size()));
        EXPECT_EQ(mostDone, totalThen);

        const STNRecordedRequest sent = m_server.requests().last();
        if (kind == CTNHttpTaskParameter::FilePost) {
            EXPECT_EQ(sent.body, content);
            continue;
        }
        ASSERT_EQ(sent.parts.size(), 1);
        EXPECT_TRUE(sent.parts.at(0).headers.isEmpty());
        EXPECT_EQ(sent.parts.at(0).body, content);
    }
}

TEST_F(CTNHTTPSynchronizationTest, IncompleteOrUnsendableRequestsFailWithoutASend)
{
    struct SCase {
        const char* name;
        int kind;
        QString url;
        QString taskId;
        QString filePath;
        // Whether the response names the request: an incomplete one stays untouched.
        bool answered;
        QString errorText;
    };
    const QString url = m_server.url(QStringLiteral("any"));
    const QString missing = path(QStringLiteral("missing.bin"));
    const SCase cases[] = {
        { "no address", CTNHttpTaskParameter::Get, QString(), QStringLiteral("t"), QString(), false, QString() },
        { "no task id", CTNHttpTaskParameter::Get, url, QString(), QString(), false, QString() },
        { "no kind", 0, url, QStringLiteral("t"), QString(), false, QString() },
        { "multipart without a body", CTNHttpTaskParameter::MultipartPost, url, QStringLiteral("t"), QString(), true,
            QString() },
        { "boundary multipart without a body", CTNHttpTaskParameter::BoundaryMultipartPost, url, QStringLiteral("t"),
            QString(), true, QString() },
        { "download without a file", CTNHttpTaskParameter::Download, url, QStringLiteral("t"), QString(), true,
            QString() },
        { "file post without a file", CTNHttpTaskParameter::FilePost, url, QStringLiteral("t"), QString(), true,
            QString() },
        { "file post of a missing file", CTNHttpTaskParameter::FilePost, url, QStringLiteral("t"), missing, true,
            QStringLiteral("Failed to open file [%1]").arg(missing) },
        { "file part of a missing file", CTNHttpTaskParameter::FilePartPost, url, QStringLiteral("t"), missing, true,
            QString::fromUtf8("打开文件【%1】失败！").arg(missing) },
        { "an unknown kind", 8, url, QStringLiteral("t"), QString(), true, QString() },
        { "a local file address", CTNHttpTaskParameter::Download, QStringLiteral("file:///etc/passwd"),
            QStringLiteral("t"), path(QStringLiteral("passwd")), true,
            QStringLiteral("Unsupported address [file:///etc/passwd]") },
        { "an ftp address", CTNHttpTaskParameter::Get, QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("t"),
            QString(), true, QStringLiteral("Unsupported address [ftp://127.0.0.1/x]") },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = request(c.kind, c.url, c.taskId);
        task->setFilePath(c.filePath);
        const CTNHttpTaskResponse response = runInline(*task);
        EXPECT_FALSE(response.success);
        EXPECT_EQ(response.errorText, c.errorText);
        EXPECT_EQ(response.taskId, c.answered ? c.taskId : QString());
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("passwd"))));
}

TEST_F(CTNHTTPSynchronizationTest, ServerAndConnectionFailuresAreReported)
{
    m_server.answer(QStringLiteral("/internal"), STNScriptedReply::withStatus(500, "{\"message\":\"ignored\"}"));
    STNScriptedReply dropped = STNScriptedReply::withBody(QByteArray(4000, 'x'));
    dropped.dropAfterBytes = 1000;
    m_server.answer(QStringLiteral("/dropped"), dropped);

    const CTNHttpTaskResponse internal
        = runInline(*request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("internal"))));
    EXPECT_FALSE(internal.success);
    EXPECT_EQ(internal.errorText, QStringLiteral("Server internal error"));
    EXPECT_TRUE(internal.body.isEmpty());

    const CTNHttpTaskResponse missing
        = runInline(*request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("missing"))));
    EXPECT_FALSE(missing.success);
    EXPECT_TRUE(missing.errorText.contains(QStringLiteral("Not Found"))) << missing.errorText.toStdString();

    const CTNHttpTaskResponse cut
        = runInline(*request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("dropped"))));
    EXPECT_FALSE(cut.success);
    EXPECT_FALSE(cut.errorText.isEmpty());
    EXPECT_TRUE(cut.body.isEmpty());

    // A closed port fails at once.
    const CTNHttpTaskResponse refused
        = runInline(*request(CTNHttpTaskParameter::Get, QStringLiteral("https://127.0.0.1:1/x")));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.errorText.contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << refused.errorText.toStdString();
}

TEST_F(CTNHTTPSynchronizationTest, PeersAreVerifiedAgainstTheConfiguredAuthorityOnly)
{
    m_server.answer(QStringLiteral("/api"), STNScriptedReply::withBody("{}"));
    EXPECT_TRUE(runInline(*request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("api")))).success);

    // The certificate names 127.0.0.1 only.
    const QString otherName = QStringLiteral("https://localhost:%1/api").arg(m_server.port());
    const CTNHttpTaskResponse misnamed = runInline(*request(CTNHttpTaskParameter::Get, otherName));
    EXPECT_FALSE(misnamed.success);
    EXPECT_TRUE(misnamed.errorText.contains(QStringLiteral("host name"), Qt::CaseInsensitive))
        << misnamed.errorText.toStdString();

    forgetTestAuthority();
    const CTNHttpTaskResponse untrusted
        = runInline(*request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("api"))));
    EXPECT_FALSE(untrusted.success);
    EXPECT_TRUE(untrusted.errorText.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << untrusted.errorText.toStdString();
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(CTNHTTPSynchronizationTest, ASilentServerEndsWithTheTimeOutTextAndItsLateAnswerChangesNothing)
{
    STNScriptedReply late = STNScriptedReply::withBody("{\"late\":true}");
    late.delayMs = 800;
    m_server.answer(QStringLiteral("/late"), late);

    auto task = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("late")));
    task->setTimeout(200);
    CTNHTTPSynchronization transport;
    transport.setTask(task.get());
    transport.execute();
    EXPECT_FALSE(task->getResponse()->success);
    EXPECT_EQ(task->getResponse()->errorText, QStringLiteral("Timed out with the server connection!"));

    // Past the moment the server answers, with the transport still there to hear it.
    QTest::qWait(late.delayMs + 400);
    EXPECT_FALSE(task->getResponse()->success);
    EXPECT_EQ(task->getResponse()->errorText, QStringLiteral("Timed out with the server connection!"));
    EXPECT_TRUE(task->getResponse()->body.isEmpty());
}

TEST_F(CTNHTTPSynchronizationTest, AStopFromAnotherThreadEndsTheRequestAsCancelled)
{
    STNScriptedReply stalled = STNScriptedReply::withBody(QByteArray(1000, 'x'));
    stalled.stallAfterBytes = 10;
    m_server.answer(QStringLiteral("/stalled"), stalled);

    auto task = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("stalled")));
    CTNHTTPSynchronization transport;
    transport.setTask(task.get());
    std::thread stopper([&] {
        if (m_server.waitForRequests(1, 20000))
            transport.requestStop();
    });
    transport.execute();
    stopper.join();
    EXPECT_FALSE(task->getResponse()->success);
    EXPECT_EQ(task->getResponse()->errorText, QStringLiteral("Operation canceled"));

    // A stop asked before the request keeps it from being sent.
    auto unsent = request(CTNHttpTaskParameter::Get, m_server.url(QStringLiteral("stalled")));
    CTNHTTPSynchronization stopped;
    stopped.setTask(unsent.get());
    stopped.requestStop();
    stopped.execute();
    EXPECT_EQ(unsent->getResponse()->errorText, QStringLiteral("Operation canceled"));
    EXPECT_EQ(m_server.requests().size(), 1);
}

// What the transport writes to the log and answers as the error: a request's failure named by
// Qt names its whole address.
TEST_F(CTNHTTPSynchronizationTest, NeitherTheTraceNorTheLogNorTheErrorTextShowsHeadersBodiesOrQueries)
{
    m_server.answer(QStringLiteral("/login"), STNScriptedReply::withBody("{\"token\":\"reply-token-secret\"}"));
    m_server.answer(QStringLiteral("/fail"), STNScriptedReply::withStatus(500, "body-secret"));
    g_traceTexts.clear();
    g_transportMessages.clear();
    CTNHTTPSynchronization::setLogHook(collectTrace);
    const QtMessageHandler previous = qInstallMessageHandler(collectTransportMessage);
    QStringList errorTexts;
    for (const QString& name : { QStringLiteral("login"), QStringLiteral("fail"), QStringLiteral("missing") }) {
        auto task
            = request(CTNHttpTaskParameter::JsonPost, m_server.url(name + QStringLiteral("?sign=query-secret")), name);
        task->addHeader(QStringLiteral("token"), QStringLiteral("header-secret"));
        task->setJsonBody(QStringLiteral("{\"password\":\"password-secret\"}"));
        errorTexts.append(runInline(*task).errorText);
    }
    qInstallMessageHandler(previous);
    CTNHTTPSynchronization::setLogHook(nullptr);
    const QMutexLocker lock(&g_transportMessagesMutex);

    ASSERT_FALSE(g_traceTexts.isEmpty());
    EXPECT_TRUE(g_traceTexts.join(QLatin1Char('\n')).contains(QStringLiteral("HttpStatusCode:500|fail")));
    EXPECT_TRUE(errorTexts.last().contains(QStringLiteral("/missing"))) << errorTexts.last().toStdString();
    for (const QString& text : g_traceTexts + g_transportMessages + errorTexts)
        EXPECT_FALSE(text.contains(QLatin1String("secret"))) << text.toStdString();
}

} // namespace
