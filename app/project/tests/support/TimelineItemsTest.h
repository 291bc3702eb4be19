#pragma once

// Test-only: the fixture of the tests of captions, compound captions and stickers: the generated
// media, the main timeline with its black track, and the sticker and compound caption packages.

#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TNEveryKindTimeline.h"

#include <QSharedPointer>
#include <QTemporaryDir>

class TimelineItemsTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeTestMedia(folder.path(), clipPath(), &media));
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        // The context the main timeline started takes the packages.
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), media.tone));
    }
    void TearDown() override
    {
        main.reset();
        BridgeTest::TearDown();
    }

    QTemporaryDir folder;
    STNTestMedia media;
    QSharedPointer<CTNTimeline> main;
};
