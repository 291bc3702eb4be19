#pragma once

// Test-only: the GUI thread (the test's own, with a QCoreApplication), a temporary folder for
// media and the user's cache, a web reader manager made on demand, and the log records of every
// thread.

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxWebReaderManager.h"
#include "LoggerTest.h"
#include "TestWebServer.h"
#include "VxTestMedia.h"
#include "WebPlaylistTesting.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WebTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A manager over the test's cache folder that trusts the test's certificate authority.
    CVxWebReaderManager& makeManager();
    // Runs the GUI thread's events until the manager's progress has moved past seen.
    bool pumpUntilProgressPast(std::int32_t seen);
    // Runs the GUI thread's events until done() holds; false when a generous deadline passed.
    bool pumpUntil(const std::function<bool()>& done);
    // Runs work on a thread of its own while the GUI thread handles its events, and waits for it.
    void runOffGuiThread(const std::function<void()>& work);
    // The log records of every thread so far, and whether one holds text.
    std::vector<std::string> records() const;
    bool hasRecord(const std::string& text) const;
    void clearRecords();

    using SPlaylistSegment = STestPlaylistSegment;
    using SPlaylist = STestWebPlaylist;
    // A playlist file in the folder.
    CVxString writePlaylist(const std::string& name, const std::string& host, const SPlaylist& playlist);
    // Serves each segment file at "/" + its file name and writes the playlist of them over the
    // asset's other tags.
    CVxString publishSegments(CTestWebServer& server, const std::vector<STestSegment>& segments, SPlaylist playlist,
        const std::string& name = "asset.m3u8");

    std::unique_ptr<QCoreApplication> application;
    CTemporaryFolder folder;
    CEnvironmentGuard environment;
    std::unique_ptr<CVxWebReaderManager> manager;
};
