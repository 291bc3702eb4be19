/*
 * Opens media over HTTP and HTTPS from servers running inside the test, and checks that an open
 * always ends: with a result, at its deadline, or at a failed certificate check. Two tests call
 * CVxMediaInput directly to pass a short deadline, the others go through VxGetAVFileInfo() and
 * look at the stream information or the error text.
 */
#include "CVxMediaInput_p.h"

#include "../web/WebTestFixture.h"
#include "SilentTestServer.h"
#include "VxGetAVFileInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr std::chrono::milliseconds kShortDeadline { 300 };

// The probe reaches the network through FFmpeg itself, without a web reader manager.
class MediaInputNetworkTest : public WebTest {
protected:
    // The video is written once, on first use, and kept in memory; its temporary folder is gone as
    // soon as the lambda returns. A failed write is reported with EXPECT because a fatal assertion
    // needs a function returning void.
    static const std::string& media()
    {
        static const std::string bytes = [] {
            CTemporaryFolder made;
            EXPECT_TRUE(VxWriteTestVideo(made.bytesOf("clip.mp4"), STestVideoSpec {}));
            return made.contentsOf("clip.mp4");
        }();
        return bytes;
    }
};

TEST_F(MediaInputNetworkTest, AServerThatNeverAnswersEndsTheOpenAtItsDeadline)
{
    // With "https" the silence already falls into the TLS handshake, so the deadline must cover
    // that phase as well as the wait for a response.
    for (const char* scheme : { "http", "https" }) {
        CSilentTestServer server;
        ASSERT_TRUE(server.isListening());
        CVxMediaInput input;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(input.open(CVxString::fromStdString(server.url(scheme, "/clip.mp4")), kShortDeadline),
            CVxMediaInput::OpenFailed)
            << scheme;
        // The read timeout would end it too, but only much later.
        EXPECT_LT(std::chrono::steady_clock::now() - started, kFFMpegNetworkOpenDeadline) << scheme;
        // A failed open leaves no half-opened context behind.
        EXPECT_EQ(input.context(), nullptr);
    }
}

TEST_F(MediaInputNetworkTest, TheDeadlineBoundsAServerThatAnswersTooSlowlyToEverTimeOut)
{
    CTestWebServer server;
    ASSERT_TRUE(server.isListening());
    // Sound media, but a piece every 20 ms takes far longer than the deadline; no single wait comes
    // near the read timeout.
    server.route("/slow.mp4", [](const STestHttpRequest& request) {
        STestHttpResponse response = VxServeTestResource(media(), request);
        // 16 bytes every 20 ms are 800 bytes a second, so only about 240 bytes arrive within the
        // 300 ms.
        response.pieceSize = 16;
        response.pauseMs = 20;
        return response;
    });
    CVxMediaInput input;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(input.open(CVxString::fromStdString(server.url("/slow.mp4")), kShortDeadline), CVxMediaInput::OpenFailed);
    // Not compared with kShortDeadline itself, since an open ended at 300 ms returns a little
    // later than that.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kFFMpegNetworkOpenDeadline);
}

TEST_F(MediaInputNetworkTest, MediaOverHttpIsProbed)
{
    CTestWebServer server;
    ASSERT_TRUE(server.isListening());
    server.serve("/clip.mp4", media());
    SVxAVFileInfo info;
    CVxString errorText;
    ASSERT_TRUE(VxGetAVFileInfo(CVxString::fromStdString(server.url("/clip.mp4")), &info, 0, &errorText))
        << errorText.toStdString();
    EXPECT_EQ(info.videoStreamCount, 1);
    // The width of the default STestVideoSpec, so the figures come from the served file.
    EXPECT_EQ(info.videoStreamInfo.width, 320);
    EXPECT_GT(info.duration, 0);
}

// Even the certificate called trusted is refused, as that trust does not extend to the system's
// authorities. The error text has to name the failing call, and the request count shows that the
// connection ended before any HTTP request was sent.
TEST_F(MediaInputNetworkTest, AnHttpsServerWhoseCertificateCannotBeVerifiedIsRefused)
{
    for (const CTestWebServer::ETls tls : { CTestWebServer::ETls::Untrusted, CTestWebServer::ETls::Trusted }) {
        // Neither authority is among the system's, which FFmpeg verifies against.
        CTestWebServer server(tls);
        ASSERT_TRUE(server.isListening());
        server.serve("/clip.mp4", media());
        SVxAVFileInfo info;
        CVxString errorText;
        EXPECT_FALSE(VxGetAVFileInfo(CVxString::fromStdString(server.url("/clip.mp4")), &info, 0, &errorText));
        EXPECT_NE(errorText.toStdString().find("avformat_open_input() for"), std::string::npos)
            << errorText.toStdString();
        EXPECT_EQ(server.requestCount("/clip.mp4"), 0) << "no request may pass an unverified handshake";
    }
}

} // namespace
