// Speech to caption as a user runs it: two clips selected on the timeline, "Start identify" on the
// browser's caption page, the waiting veil while a loopback dictation service answers, captions bound
// to their clips, one undo taking them all away and a redo bringing them back.
#include "../start/TNStartTestDrafts.h"
#include "CTNBrowserPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNIconToolBtn.h"
#include "CTNLoopbackSpeechServer.h"
#include "CTNMainEditWindow.h"
#include "CTNPageCaption.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CTNWaitingDialog.h"
#include "STNAssetItemInfo.h"
#include "TNNetworkTestSupport.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class CTNMainEditWindowSpeechTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
        trustTestAuthority(m_server.authorityFile());
        configureSpeechService(m_server.service());
    }
    void TearDown() override
    {
        delete m_window.data();
        QTest::qWait(0);
        configureSpeechService({});
        forgetTestAuthority();
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    void addTalkingClip(const QString& name)
    {
        STestVideoSpec media;
        media.width = 320;
        media.height = 180;
        media.frameCount = 50;
        media.withAudio = true;
        const QString path = m_folder.filePath(name);
        ASSERT_TRUE(VxWriteTestVideo(path.toStdString(), media));
        STNAssetItemInfo item;
        item.type = ITEM_VIDEO;
        item.displayName = name;
        item.filePath = path;
        item.duration = 2000000;
        m_window->timelineWidget()->addItem(&item);
    }
    CTNTrackListWidget* rows() const { return m_window->timelineWidget()->trackListWidget(); }
    // Each caption's text, start in milliseconds and the clip its tag names.
    static QStringList captionsOf(const CTNTimeline& timeline)
    {
        QStringList captions;
        for (CTNTimelineCaption* caption = timeline.getFirstCaption(); caption; caption = timeline.getNextCaption(caption))
            captions << QStringLiteral("%1@%2 %3").arg(caption->getText()).arg(caption->getInPoint() / 1000).arg(caption->getClipTag());
        return captions;
    }
    static QList<std::size_t> boundCounts(const CTNTimeline& timeline)
    {
        QList<std::size_t> counts;
        CTNVideoTrack* main = timeline.getVideoTrackByIndex(1);
        for (int index = 0; main && index < main->getClipCount(); ++index)
            counts << main->getClipByIndex(index)->getAutoCaptionList().size();
        return counts;
    }
    void clickClip(int index, Qt::KeyboardModifiers modifiers)
    {
        CTNTrackWidget* row = rows()->mainTrackWidget();
        const QPoint inRow = CTNTrackWidget::clipRect(row->getClipDataByIndex(index)).center();
        QWidget* viewport = rows()->viewport();
        const QPoint at = row->mapTo(viewport, inRow);
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
    }

    CTNLoopbackSpeechServer m_server;
    QTemporaryDir m_folder;
    QPointer<CTNMainEditWindow> m_window;
};

TEST_F(CTNMainEditWindowSpeechTest, RecognisedSpeechBecomesBoundCaptionsUndoneInOneStep)
{
    m_window = new CTNMainEditWindow(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window && m_window->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
    // As opening a new video hands the views its timeline.
    if (!m_window->timelineWidget()->currentTimeline())
        m_window->timelineWidget()->setTimeline(CTNEngineManager::instance()->getMainTimeline().data());
    addTalkingClip(QStringLiteral("first.mp4"));
    addTalkingClip(QStringLiteral("second.mp4"));
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    ASSERT_EQ(rows()->mainTrackWidget()->getClipCount(), 2);
    // Both clips in view, wide enough to click.
    m_window->timelineWidget()->setZoomScale(0.12);
    clickClip(0, Qt::NoModifier);
    clickClip(1, Qt::ControlModifier);
    ASSERT_EQ(m_window->timelineWidget()->identifyClipDatas().size(), 2);

    clickAsUser(m_window->browserPanel()->tabButton(QStringLiteral("Caption")));
    // The caption page opens on its tiles; its second switch shows speech to caption.
    auto* page = m_window->browserPanel()->findChild<CTNPageCaption*>();
    ASSERT_TRUE(page);
    clickAsUser(page->findChildren<QPushButton*>(QStringLiteral("btn_checkable")).last());
    auto* start = page->findChild<QPushButton*>(QStringLiteral("idenifybtn"));
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->isVisible());
    saveScreenshot(m_window, QStringLiteral("speech-01-two-clips-selected"));

    m_server.setScripts({ STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply(
                              { { QStringLiteral("你好"), 10 }, { QStringLiteral("世界"), 50 } }, 2) }),
        STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply({ { QStringLiteral("再见"), 20 } }, 2) }) });
    // The veil as the user sees it while the first clip is recognised.
    bool veilSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (veilSeen || m_server.connections().isEmpty())
            return;
        auto* veil = m_window->findChild<CTNWaitingDialog*>(QStringLiteral("speechWaitingDialog"));
        veilSeen = veil && veil->isVisible();
        if (veilSeen)
            saveScreenshot(veil, QStringLiteral("speech-02-identifying"));
    });
    watch.start(5);
    clickAsUser(start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captionsOf(*timeline).isEmpty(); }, 60000));
    watch.stop();
    QTest::qWait(100);
    EXPECT_TRUE(veilSeen);
    EXPECT_FALSE(m_window->timelineWidget()->isIdentifying());
    saveScreenshot(m_window, QStringLiteral("speech-03-captions"));

    const QStringList recognised = { QStringLiteral("你好世界@100 0|1|0"), QStringLiteral("再见@2200 1|1|0") };
    EXPECT_EQ(captionsOf(*timeline), recognised) << captionsOf(*timeline).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(boundCounts(*timeline), QList<std::size_t>({ 1, 1 }));
    CTNTrackWidget* captionRow = rows()->trackWidgetAt(1);
    ASSERT_TRUE(captionRow);
    EXPECT_EQ(captionRow->getTrackType(), CTNTrackWidget::kCaptionRow);
    EXPECT_EQ(captionRow->getClipCount(), 2);

    clickAsUser(m_window->timelineWidget()->findChild<QWidget*>(QStringLiteral("btn_undo")));
    EXPECT_TRUE(captionsOf(*timeline).isEmpty());
    EXPECT_EQ(boundCounts(*timeline), QList<std::size_t>({ 0, 0 }));
    EXPECT_NE(rows()->trackWidgetAt(1)->getTrackType(), CTNTrackWidget::kCaptionRow);
    saveScreenshot(m_window, QStringLiteral("speech-04-undone"));

    clickAsUser(m_window->timelineWidget()->findChild<QWidget*>(QStringLiteral("btn_redo")));
    EXPECT_EQ(captionsOf(*timeline), recognised);
    EXPECT_EQ(boundCounts(*timeline), QList<std::size_t>({ 1, 1 }));
    saveScreenshot(m_window, QStringLiteral("speech-05-redone"));
}

} // namespace
