#include "CTNBrowserSignalStation.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNTemplateWidgetManager.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A destroyed relay takes its connections along: the next use gets a fresh object that nobody is
// connected to yet, as an edit window that closed leaves none of its slots behind.
TEST(RelaySingletonsTest, DestroyedRelaysComeBackWithoutTheirConnections)
{
    QPointer<CTNPlayerWidgetManager> player = CTNPlayerWidgetManager::getInstance();
    EXPECT_EQ(CTNPlayerWidgetManager::getInstance(), player.data());
    int heard = 0;
    QObject::connect(player, &CTNPlayerWidgetManager::signal_changeTimelineRatio, [&] { ++heard; });
    emit player->signal_changeTimelineRatio(QStringLiteral("9v16"));
    EXPECT_EQ(heard, 1);

    CTNPlayerWidgetManager::destroyInstance();
    EXPECT_TRUE(player.isNull());
    emit CTNPlayerWidgetManager::getInstance()->signal_changeTimelineRatio(QStringLiteral("9v16"));
    EXPECT_EQ(heard, 1);
    CTNPlayerWidgetManager::destroyInstance();

    QPointer<CTNBrowserSignalStation> station = CTNBrowserSignalStation::getInstance();
    QSignalSpy stops(station, &CTNBrowserSignalStation::signalStopPreview);
    emit station->signalStopPreview();
    EXPECT_EQ(stops.count(), 1);
    CTNBrowserSignalStation::destroyInstance();
    EXPECT_TRUE(station.isNull());

    qRegisterMetaType<int64_t>("int64_t");
    QPointer<CTNTemplateWidgetManager> templates = CTNTemplateWidgetManager::instance();
    QSignalSpy trims(templates, &CTNTemplateWidgetManager::signal_clipTrimFinished);
    emit templates->signal_clipTrimFinished(1500, 40);
    ASSERT_EQ(trims.count(), 1);
    EXPECT_EQ(trims.front().at(0).toLongLong(), 1500);
    CTNTemplateWidgetManager::destroyInstance();
    EXPECT_TRUE(templates.isNull());
}

} // namespace
