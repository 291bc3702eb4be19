/*
 * Drives the Qt HTTP request manager against a local test server and checks the state, result,
 * status, body and log records of its requests. A request starts as Created, Send moves it to
 * Sent, and it ends as Finished or Aborted. Replies arrive through the event loop, so the tests
 * run pumpUntil on their own thread until a finished callback has raised a counter. Refused calls
 * are checked through their return value and the log record they leave.
 */
#include "CVxHttpRequestManagerQt.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class CVxHttpRequestManagerTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        http = CreateHttpRequestManagerQt();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use http
        // without a null check.
        ASSERT_NE(http, nullptr);
    }
    void TearDown() override
    {
        // The manager goes while the base fixture is still set up, the reverse of the order in
        // SetUp.
        http.reset();
        WebTest::TearDown();
    }

    // A GET of url sent at once; finished counts its finished calls.
    CVxRefPtr<CVxHttpRequest> get(const std::string& url, int* finished)
    {
        CVxRefPtr<CVxHttpRequest> request = http->CreateRequest(CVxHttpRequest::Get, CVxString::fromStdString(url), 0);
        EXPECT_TRUE(request);
        // An EXPECT does not leave the function, and an ASSERT cannot be used in one that returns
        // a value, so a null request is turned back here before it is used.
        if (!request)
            return request;
        // The callback keeps the bare pointer, so the caller's counter has to outlive the
        // request's chance to finish.
        request->SetFinishedCallback([finished](CVxHttpRequest*) { ++*finished; });
        EXPECT_TRUE(request->Send(CVxByteArray()));
        return request;
    }

    std::unique_ptr<CVxHttpRequestManagerQt> http;
};

TEST_F(CVxHttpRequestManagerTest, RefusesMethodsAndAddressesItCannotSend)
{
    struct SCase {
        std::int32_t method;
        const char* url;
        bool made;
    };
    const SCase cases[] = {
        { CVxHttpRequest::Get, "ftp://example.org/a", false },
        { CVxHttpRequest::Get, "HTTP://example.org/a", false },
        { CVxHttpRequest::Get, "example.org/a", false },
        { 5, "http://example.org/a", false },
        { -1, "http://example.org/a", false },
        { CVxHttpRequest::Delete, "https://example.org/a", true },
    };
    for (const SCase& c : cases) {
        // Records of the case before would otherwise satisfy or spoil the check for this one.
        clearRecords();
        const CVxRefPtr<CVxHttpRequest> request = http->CreateRequest(c.method, CVxString::fromUtf8(c.url), 1);
        EXPECT_EQ(bool(request), c.made) << c.url;
        if (request) {
            EXPECT_EQ(request->state(), CVxHttpRequest::Created);
        }
        const bool urlRefused = !c.made && c.method >= 0 && c.method <= 4;
        EXPECT_EQ(hasRecord(std::string("Invalid HTTP request url: ") + c.url), urlRefused) << c.url;
    }
}

TEST_F(CVxHttpRequestManagerTest, AGetBringsTheBodyAndTheHeadersAndSendsItsOwn)
{
    CTestWebServer server;
    server.route("/a", [](const STestHttpRequest& request) {
        STestHttpResponse response = VxServeTestResource("0123456789", request);
        response.headers.emplace_back("X-Test", "yes");
        return response;
    });
    int finished = 0;
    CVxRefPtr<CVxHttpRequest> request
        = http->CreateRequest(CVxHttpRequest::Get, CVxString::fromStdString(server.url("/a")), 0);
    // Range offsets count from 0 and include both ends, so 2-4 of the ten bytes "0123456789" is
    // "234", answered with status 206 and "bytes 2-4/10". Headers have to be set before Send.
    request->SetRequestHeader("Range", "bytes=2-4");
    // The lambda captures request by reference, so the callback does not hold a counted reference
    // to the request it belongs to.
    request->SetFinishedCallback([&](CVxHttpRequest* done) {
        EXPECT_EQ(done, request.get());
        ++finished;
    });
    ASSERT_TRUE(request->Send(CVxByteArray()));
    EXPECT_EQ(request->state(), CVxHttpRequest::Sent);
    ASSERT_TRUE(pumpUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(request->state(), CVxHttpRequest::Finished);
    EXPECT_EQ(request->result(), CVxHttpRequest::Success);
    EXPECT_EQ(request->status(), 206);
    EXPECT_EQ(request->body(), CVxByteArray("234"));
    // Header names compare without regard to case.
    EXPECT_TRUE(request->HasResponseHeader("content-range"));
    EXPECT_EQ(request->GetResponseHeader("CONTENT-RANGE"), CVxByteArray("bytes 2-4/10"));
    EXPECT_EQ(request->GetResponseHeader("x-test"), CVxByteArray("yes"));
    EXPECT_TRUE(request->GetResponseHeader("X-Missing").isEmpty());
    EXPECT_EQ(server.requestsOf("/a").at(0).range, "bytes=2-4");
}

TEST_F(CVxHttpRequestManagerTest, CallsInTheWrongStateChangeNothing)
{
    CTestWebServer server;
    server.serve("/a", "body");
    int finished = 0;
    CVxRefPtr<CVxHttpRequest> request = get(server.url("/a"), &finished);
    // get() has already sent the request, so this header is refused with a log record and the
    // request's header list stays empty.
    request->SetRequestHeader("Range", "bytes=0-1");
    EXPECT_TRUE(hasRecord("You must call SetRequestHeader() when HTTP Request is in 'Created' state!"));
    EXPECT_TRUE(request->requestHeaders().empty());
    // The second Send returns false without disturbing the transfer under way, which still
    // finishes with the full body below.
    EXPECT_FALSE(request->Send(CVxByteArray()));
    EXPECT_TRUE(hasRecord("You must call Send() when HTTP Request is in 'Created' state!"));
    ASSERT_TRUE(pumpUntil([&] { return finished > 0; }));
    // A finished request cannot be aborted into another result.
    request->Abort();
    EXPECT_EQ(request->result(), CVxHttpRequest::Success);
    EXPECT_EQ(request->body(), CVxByteArray("body"));
}

TEST_F(CVxHttpRequestManagerTest, FailedResponsesFinishWithANetworkError)
{
    CTestWebServer server;
    server.route("/cut", [](const STestHttpRequest&) {
        STestHttpResponse response;
        response.body = std::string(100000, 'x');
        // The limit of 1000 lies far below the body's 100000 bytes, so the reply breaks off after
        // a status of 200 has been sent.
        response.cutAfter = 1000;
        return response;
    });
    struct SCase {
        const char* path;
        std::int32_t status;
    };
    for (const SCase& c : { SCase { "/missing", 404 }, SCase { "/cut", 200 } }) {
        // A counter for each case, as one left above zero would end the wait for the second
        // request at once.
        int finished = 0;
        CVxRefPtr<CVxHttpRequest> request = get(server.url(c.path), &finished);
        ASSERT_TRUE(pumpUntil([&] { return finished > 0; })) << c.path;
        // A cut-short body ends with a network error whatever the status said.
        EXPECT_EQ(request->result(),
            c.status == 404 ? CVxHttpRequest::NetworkError : CVxHttpRequest::NetworkErrorWithSuccessStatus)
            << c.path;
        EXPECT_EQ(request->status(), c.status) << c.path;
        // Bytes that arrived before the cut are not handed out, nor is any body of the 404 reply.
        EXPECT_TRUE(request->body().isEmpty()) << c.path;
    }
    EXPECT_TRUE(hasRecord("QNetworkReply: Error occurred during http request! error code="));
}

TEST_F(CVxHttpRequestManagerTest, AStalledRequestTimesOut)
{
    CTestWebServer server;
    server.stall("/stall");
    int finished = 0;
    CVxRefPtr<CVxHttpRequest> request
        = http->CreateRequest(CVxHttpRequest::Get, CVxString::fromStdString(server.url("/stall")), 0);
    // The timeout is set while the request is still Created, which is why it is built by hand here
    // instead of through get(), which sends at once.
    request->SetTimeout(1000);
    request->SetFinishedCallback([&](CVxHttpRequest*) { ++finished; });
    ASSERT_TRUE(request->Send(CVxByteArray()));
    ASSERT_TRUE(pumpUntil([&] { return finished > 0; }));
    EXPECT_EQ(request->result(), CVxHttpRequest::TimedOut);
    EXPECT_EQ(request->state(), CVxHttpRequest::Finished);
    // Lets go of the request the server is still holding before the server itself goes out of
    // scope.
    server.releaseStalled();
}

TEST_F(CVxHttpRequestManagerTest, AbortingAndDestroyingTheManagerCallNoCallback)
{
    CTestWebServer server;
    server.stall("/stall");
    int finished = 0;
    CVxRefPtr<CVxHttpRequest> aborted = get(server.url("/stall"), &finished);
    CVxRefPtr<CVxHttpRequest> first = get(server.url("/stall"), &finished);
    CVxRefPtr<CVxHttpRequest> second = get(server.url("/stall"), &finished);
    CVxRefPtr<CVxHttpRequest> unsent
        = http->CreateRequest(CVxHttpRequest::Get, CVxString::fromStdString(server.url("/stall")), 0);
    // Waiting until the server has seen all three sent requests makes sure they are in flight when
    // one is aborted and the manager destroyed. The unsent one does not count.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("/stall") == 3; }));
    aborted->Abort();
    EXPECT_EQ(aborted->state(), CVxHttpRequest::Aborted);
    EXPECT_EQ(aborted->result(), CVxHttpRequest::AbortedResult);

    http.reset();
    // The 2 are first and second, since aborted had already ended. The 4 in the next record
    // matches the request objects still held here: aborted, first, second and unsent.
    EXPECT_TRUE(hasRecord("Http Request Manager: there are still 2 unfinished sent requests!"));
    EXPECT_TRUE(hasRecord("there are still 4 unsent requests!"));
    for (const CVxRefPtr<CVxHttpRequest>& request : { first, second }) {
        EXPECT_EQ(request->state(), CVxHttpRequest::Aborted);
        EXPECT_EQ(request->result(), CVxHttpRequest::AbortedResult);
    }
    // Requests that outlive their manager can still be dropped, and send nothing.
    EXPECT_FALSE(unsent->Send(CVxByteArray()));
    unsent.reset();
    first.reset();
    // Runs whatever the destroyed manager may have left in the event queue, so that a late
    // callback would still raise finished before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 0);
    server.releaseStalled();
}

TEST_F(CVxHttpRequestManagerTest, NoticesForRequestsThatAreGoneAreDropped)
{
    // Notices name their manager and request by id, not by pointer, so one that comes too late
    // fails the lookup and is logged. Here the manager exists and the request does not.
    CVxHttpRequestManager::NotifyRequestFinished(http->id(), 12345);
    EXPECT_TRUE(hasRecord("Invalid HTTP request! id=12345"));
    EXPECT_TRUE(hasRecord("NotifyRequestFinished(): Validation failed!"));
    // The manager id is logged as an unsigned 32-bit number, so -7 appears as 4294967296 - 7 =
    // 4294967289.
    CVxHttpRequestManager::NotifyMetaDataChanged(-7, 0);
    EXPECT_TRUE(hasRecord("Invalid HTTP request manager! id=4294967289"));
    EXPECT_TRUE(hasRecord("NotifyMetaDataChanged(): Validation failed!"));
}

TEST_F(CVxHttpRequestManagerTest, IsMadeOnTheApplicationsThreadOnly)
{
    std::unique_ptr<CVxHttpRequestManagerQt> elsewhere;
    std::string log;
    // The output is captured inside the new thread, and the join on the same line makes log and
    // elsewhere safe to read afterwards.
    std::thread([&] { log = debugOutputOf([&] { elsewhere = CreateHttpRequestManagerQt(); }); }).join();
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_NE(log.find("You can't create CVxHttpRequestManagerQt in non-main thread!"), std::string::npos) << log;
}

TEST_F(CVxHttpRequestManagerTest, HttpsRequestsVerifyTheServersCertificate)
{
    const STestCertificates* certificates = VxTestCertificates();
    ASSERT_NE(certificates, nullptr);
    // Both servers offer the same content, so only their certificates can make the results differ.
    CTestWebServer trustedServer(CTestWebServer::ETls::Trusted);
    CTestWebServer otherServer(CTestWebServer::ETls::Untrusted);
    trustedServer.serve("/a", "secret");
    otherServer.serve("/a", "secret");

    // Before the test's authority is trusted, neither server is.
    int finished = 0;
    // All three requests share one counter, so the waits below look for its total: 1 after this
    // request, 3 after the later two.
    CVxRefPtr<CVxHttpRequest> unverified = get(trustedServer.url("/a"), &finished);
    ASSERT_TRUE(pumpUntil([&] { return finished == 1; }));
    EXPECT_EQ(unverified->result(), CVxHttpRequest::NetworkError);
    EXPECT_TRUE(unverified->body().isEmpty());

    // A file without a certificate is reported as a failure to add one. The valid authority added
    // next applies to later requests of the same manager, so the server refused above is now
    // accepted.
    EXPECT_FALSE(http->addCaCertificatesFile(folder.makeFile("empty.pem", "")));
    ASSERT_TRUE(http->addCaCertificatesFile(CVxString::fromStdString(certificates->trustedAuthority)));
    CVxRefPtr<CVxHttpRequest> verified = get(trustedServer.url("/a"), &finished);
    CVxRefPtr<CVxHttpRequest> refused = get(otherServer.url("/a"), &finished);
    ASSERT_TRUE(pumpUntil([&] { return finished == 3; }));
    EXPECT_EQ(verified->result(), CVxHttpRequest::Success);
    EXPECT_EQ(verified->body(), CVxByteArray("secret"));
    EXPECT_EQ(refused->result(), CVxHttpRequest::NetworkError);
    EXPECT_TRUE(refused->body().isEmpty());
}

} // namespace
