#include "WebTestFixture.h"

#include "VxPumpEventsUntil.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::mutex g_recordsLock;
std::vector<std::string> g_records;

void collectRecord(const char* text)
{
    const std::lock_guard<std::mutex> locked(g_recordsLock);
    g_records.emplace_back(text);
}

} // namespace

void WebTest::SetUp()
{
    LoggerTest::SetUp();
    // Records come from reader threads too: this sink takes them under a lock.
    VxSetLogFileSink(collectRecord);
    VxSetLogToFile(true);
    clearRecords();
    // The manager keeps its slices in the user's cache folder.
    folder.makeFolder("cache");
    environment.set("XDG_CACHE_HOME", folder.bytesOf("cache"));
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "sdk_streaming_tests";
        static char* argv[] = { name, nullptr };
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
}

void WebTest::TearDown()
{
    manager.reset();
    application.reset();
    LoggerTest::TearDown();
}

CVxWebReaderManager& WebTest::makeManager()
{
    manager = std::make_unique<CVxWebReaderManager>(nullptr);
    if (const STestCertificates* certificates = VxTestCertificates()) {
        EXPECT_TRUE(manager->addCaCertificatesFile(CVxString::fromStdString(certificates->trustedAuthority)));
    }
    return *manager;
}

bool WebTest::pumpUntilProgressPast(std::int32_t seen)
{
    return pumpUntil([&] { return manager->progress() != seen; });
}

bool WebTest::pumpUntil(const std::function<bool()>& done)
{
    return VxPumpEventsUntil(done);
}

void WebTest::runOffGuiThread(const std::function<void()>& work)
{
    std::atomic<bool> finished { false };
    std::thread worker([&] {
        work();
        finished.store(true, std::memory_order_release);
    });
    const bool ended = pumpUntil([&] { return finished.load(std::memory_order_acquire); });
    worker.join();
    EXPECT_TRUE(ended) << "the work did not end in time";
}

std::vector<std::string> WebTest::records() const
{
    const std::lock_guard<std::mutex> locked(g_recordsLock);
    return g_records;
}

bool WebTest::hasRecord(const std::string& text) const
{
    for (const std::string& record : records()) {
        if (record.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void WebTest::clearRecords()
{
    const std::lock_guard<std::mutex> locked(g_recordsLock);
    g_records.clear();
}

CVxString WebTest::writePlaylist(const std::string& name, const std::string& host, const SPlaylist& playlist)
{
    return folder.makeFile(name, VxTestPlaylistText(host, playlist));
}

CVxString WebTest::publishSegments(
    CTestWebServer& server, const std::vector<STestSegment>& segments, SPlaylist playlist, const std::string& name)
{
    return folder.makeFile(name, VxPublishTestSegments(server, segments, std::move(playlist)));
}
