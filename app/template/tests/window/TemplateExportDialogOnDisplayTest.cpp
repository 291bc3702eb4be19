// The template export dialog on a display of its own: its live window shows the default ratio's
// preview, play runs the preview to its end through the engine's own notices, and the cover is
// the frame at the player's position.
#include "BridgeTesting.h"
#include "CTNPrograssSlider.h"
#include "CTNTemplateExportDialog.h"
#include "CVxLiveWindowWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TemplateExportTesting.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

class TemplateExportOnDisplayTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        look.emplace();
        ASSERT_EQ(bridge()->setStreamingContextCallback(&opener), 0);
        ASSERT_NE(makeTemplateDraft(*bridge(), folder.filePath(QStringLiteral("clip.mp4")), 2, {}), nullptr);
        opener.dialog = new CTNTemplateExportDialog(nullptr, QString());
        opener.dialog->setFixedSize(730, 800);
        opener.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opener.dialog.data()));
    }
    void TearDown() override
    {
        delete opener.dialog.data();
        bridge()->stop(0);
        bridge()->setStreamingContextCallback(nullptr);
        look.reset();
        BridgeTest::TearDown();
    }

    QTemporaryDir folder;
    std::optional<TNProgramLook> look;
    CPreviewOpener opener;
};

TEST_F(TemplateExportOnDisplayTest, ThePreviewPlaysToItsEndAndTheCoverIsTheFrameAtThePlayersPosition)
{
    CTNTemplateExportDialog* dialog = opener.dialog;
    auto* live = dialog->findChild<CVxLiveWindowWidget*>(QStringLiteral("liveWindow"));
    ASSERT_NE(live, nullptr);
    auto* slider = dialog->findChild<CTNPrograssSlider*>(QStringLiteral("slider_prograss"));
    ASSERT_NE(slider, nullptr);
    auto* time = dialog->findChild<QLabel*>(QStringLiteral("label_text_color"));
    ASSERT_NE(time, nullptr);
    // Before anything is played, the player and the cover show the draft's first frame.
    const auto shownPicture = [&] {
        const QImage whole = dialog->screen()->grabWindow(dialog->winId()).toImage();
        return whole.copy(QRect(live->mapTo(dialog, QPoint(0, 0)), live->size()));
    };
    EXPECT_TRUE(VxPumpUntil([&] {
        return qGray(shownPicture().pixel(live->width() * 3 / 4, live->height() * 3 / 4)) > 16;
    })) << "the player shows black at 0 s";
    EXPECT_TRUE(showsQuarters(dialog->coverImage())) << "the cover is not the first frame";
    saveScreenshot(dialog, QStringLiteral("opened"));

    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_transparent")));
    ASSERT_TRUE(VxPumpUntil([&] { return opener.ends > 0; })) << "the engine reached the end";
    EXPECT_TRUE(VxPumpUntil([&] { return slider->value() == 2000; }));
    EXPECT_EQ(time->text(), QStringLiteral("00:00:02"));
    QTest::qWait(300);
    saveScreenshot(dialog, QStringLiteral("played"));

    // The slider put to one second: the grab is the frame there.
    dialog->on_prograssValueChanged(1000000);
    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_getTCover")));
    EXPECT_TRUE(showsQuarters(dialog->coverImage()));
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("label_cover"))->pixmap(Qt::ReturnByValue).isNull());
}

} // namespace
