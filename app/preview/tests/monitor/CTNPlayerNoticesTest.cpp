/*
 * Calls the player notices from separate threads and checks the panel before and after the GUI
 * thread handles its events. Joining each thread first means its notice is already queued when
 * processEvents() runs, so no waiting is needed.
 */
#include "CTNPlayerNotices.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeline.h"
#include "CVxProjTimeline.h"
#include "PreviewTesting.h"

#include <QCoreApplication>
#include <QTest>

#include <thread>

namespace {

using CTNPlayerNoticesTest = PreviewTest;

// Notices from the engine's threads reach the panel on the GUI thread, only those of the timeline
// it shows, and none once the forwarder is gone.
TEST_F(CTNPlayerNoticesTest, EngineNoticesArriveOnTheGuiThread)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    CTNPlayerPanel panel;
    panel.setCurrentTimeline(timeline.data(), 0);
    CVxRefPtr<CVxProjTimeline> shown;
    timeline->getVxsTimeline(&shown);
    ASSERT_TRUE(shown);

    auto notices = std::make_unique<CTNPlayerNotices>();
    notices->setPanels(&panel, nullptr);
    std::thread engine([&] {
        notices->onPlaybackTimelinePosition(shown.get(), 400000);
        // Only the address matters: it differs from the shown timeline's, so the notice is dropped
        // and 900000 never appears. It points to no timeline and must not be dereferenced.
        notices->onPlaybackTimelinePosition(reinterpret_cast<CVxProjTimeline*>(&panel), 900000);
    });
    engine.join();
    EXPECT_EQ(panel.currentTime(), 0) << "nothing before the GUI thread runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.currentTime(), 400000);
    EXPECT_TRUE(panel.isPlaying());

    std::thread ending([&] { notices->onPlaybackEOF(shown.get()); });
    ending.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.isPlaying());
    EXPECT_EQ(panel.currentTime(), 0);

    std::thread late([&] { notices->onPlaybackTimelinePosition(shown.get(), 700000); });
    late.join();
    // The order is the point: the notice for 700000 is sent, then its forwarder is destroyed, and
    // only then do events run.
    notices.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.currentTime(), 0);
    panel.detachTimeline();
}

} // namespace
