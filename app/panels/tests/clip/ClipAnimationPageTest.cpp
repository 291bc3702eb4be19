// The clip panel's Animation page: packages chosen in the in, out and loop lists, served by a
// material server of the test's own, are installed and applied as one step each, and their lengths
// stay inside the clip.
#include "ClipEditPanelTesting.h"

#include "AnimationMaterialServer.h"
#include "BridgeTesting.h"
#include "CTNIconItem.h"

#include <QTemporaryDir>

namespace {

// Drives the Animation page with clicks and drags, then reads the result back from the clip's
// transform effect and attachments. SetUp serves four packages before the panel exists.
// chooseAnimation then clicks a tile and waits for the panel's change signal, which the fixture
// also records in kinds. Effect times are in microseconds, while the duration slider shows
// seconds. The last test runs on the plain base fixture, with no server, and writes its animation
// straight to the model.
constexpr int kVideoFxType = 0;
const QString kInId = "6B2C3D4E-1111-4F60-9BAC-000000000001";
const QString kOutId = "6B2C3D4E-1111-4F60-9BAC-000000000002";
const QString kLoopId = "6B2C3D4E-1111-4F60-9BAC-000000000003";
const QString kPostId = "6B2C3D4E-1111-4F60-9BAC-000000000004";

class ClipAnimationPageTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        materials.emplace();
        const auto package
            = [this](const QString& id) { return writeMaterialPackage(folder.path(), id, kVideoFxType); };
        // Only the last entry passes the trailing true, and its id is the one expected under "Post
        // Package Id" instead of "Package Id".
        materials->serve({ { kInId, "rise", 1, QColor(200, 90, 40), package(kInId) },
            { kOutId, "sink", 2, QColor(40, 120, 200), package(kOutId) },
            { kLoopId, "spin", 3, QColor(60, 170, 90), package(kLoopId) },
            { kPostId, "post", 1, QColor(150, 60, 170), package(kPostId), true } });
        // The base SetUp makes the panel, so the server is already serving by then; showPage needs
        // that panel and has to come after.
        CTNClipEditPanelTest::SetUp();
        showPage(0);
        ASSERT_EQ(panel()->pageAnimation()->isVisible(), true);
        QObject::connect(panel(), &CTNClipEditPanel::signalClipAnimatioChange, panel(),
            [this](CTNVideoClip*, int kind) { kinds << kind; });
    }
    void TearDown() override
    {
        // The reverse of SetUp: the host and its panel go first, so the server outlives the lists
        // that use it.
        CTNClipEditPanelTest::TearDown();
        materials.reset();
    }
    // The Animation tab (a selection shows the Frame tab) and its sub-page.
    void showPage(int page)
    {
        for (QToolButton* tab : panel()->findChildren<QToolButton*>())
            if (tab->text() == "Animation")
                clickAsUser(tab);
        // The page numbers are those of kTabs, 0 in, 1 out and 2 loop, and chooseAnimation counts
        // the pages the same way.
        clickAsUser(panel()->findChild<QPushButton*>(kTabs[page]));
    }
    // Every material tile of the page's list shows the cover the server sent.
    void waitForCovers(int page) const
    {
        auto* list
            = panel()->findChild<QStackedWidget*>("stackedWidget_Animation")->widget(page)->findChild<QListWidget*>();
        const auto covered = [list] {
            for (int row = 0; row < list->count(); ++row) {
                auto* tile = qobject_cast<CTNIconItem*>(list->itemWidget(list->item(row)));
                // Option tiles and rows without a CTNIconItem count as covered, so a list holding
                // nothing else passes at once.
                if (tile && tile->itemType() != ITEM_OPTION && tile->coverPath().isEmpty())
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(covered, 20000));
    }
    double param(const char* name) const { return transform()->getFloatVal(name); }
    QString attachment(const char* key) const { return transform()->getAttachment(key); }
    // Every span of the clip inside it.
    void expectSpansInside() const
    {
        // Spans count from the clip's own start, so the limit is its length and not its out point:
        // a clip from 2000000 to 3000000 allows 0 to 1000000.
        const double length = double(clip()->getOutPoint() - clip()->getInPoint());
        // Both pairs are checked whatever is applied; a pair that reads 0 and 0 passes.
        for (auto [in, out] : { std::pair("Package Effect In", "Package Effect Out"),
                 std::pair("Package2 Effect In", "Package2 Effect Out") }) {
            EXPECT_LE(0, param(in)) << in;
            EXPECT_LE(param(in), param(out)) << in;
            EXPECT_LE(param(out), length) << out;
        }
    }

    static constexpr const char* kTabs[] = { "btnAnimation_In", "btnAnimation_Out", "btnAnimation_Compound" };
    QTemporaryDir folder;
    std::optional<CAnimationMaterialServer> materials;
    // The kind from each change signal, in order. The tests expect 5 after an in animation, 6
    // after an out, 7 after a loop, and 4 after "none" in the in list while a loop is in force.
    QList<int> kinds;
};

TEST_F(ClipAnimationPageTest, EachAnimationIsOneStepAndEverySpanStaysInsideTheClip)
{
    auto* duration = control<CTNDoubleSlider>("slider_animationTime");
    // The order matters, because each gesture starts from the clip the one before it left. The
    // loop's checks for an emptied in and out mean something only because "rise" and "sink" were
    // applied earlier.
    const SGesture gestures[] = {
        { "in",
            [&] {
                showPage(0);
                chooseAnimation(0, "rise");
            },
            [&] {
                EXPECT_EQ(transform()->getStringVal("Package Id"), kInId);
                EXPECT_EQ(attachment("AnimationIn"), kInId);
                EXPECT_EQ(param("Package Effect In"), 0);
                // The slider's 0.5 seconds, written as 500000 microseconds from the clip's start.
                EXPECT_EQ(param("Package Effect Out"), 500000);
                EXPECT_DOUBLE_EQ(duration->value(), 0.5);
                EXPECT_FALSE(control<QWidget>("widget_animationTime")->isHidden());
                EXPECT_EQ(kinds.last(), 5);
                waitForCovers(0);
                EXPECT_FALSE(saveScreenshot(host.get(), "in").isEmpty());
            } },
        // The clip is one second long: a longer duration is cut to it, and the slider shows so.
        { "longer than the clip",
            [&] {
                showPage(0);
                drag("slider_animationTime", 0.1, 0.4);
            },
            [&] {
                EXPECT_EQ(param("Package Effect Out"), 1000000);
                EXPECT_DOUBLE_EQ(duration->value(), 1.0);
                expectSpansInside();
            } },
        { "out",
            [&] {
                showPage(1);
                chooseAnimation(1, "sink");
            },
            [&] {
                EXPECT_EQ(transform()->getStringVal("Package2 Id"), kOutId);
                EXPECT_EQ(attachment("AnimationOut"), kOutId);
                EXPECT_EQ(kinds.last(), 6);
                expectSpansInside();
            } },
        { "short out",
            [&] {
                showPage(1);
                drag("slider_animationTime", 0.1, 0.1);
            },
            [&] {
                EXPECT_EQ(param("Package2 Effect Out"), 1000000);
                // An out animation is fixed to the clip's end and its start moves: a duration of
                // 0.3 would give a span from 700000 to 1000000. The tolerance of 1 absorbs
                // rounding from seconds to microseconds.
                EXPECT_NEAR(param("Package2 Effect Out") - param("Package2 Effect In"), duration->value() * 1e6, 1);
                expectSpansInside();
            } },
        { "loop",
            [&] {
                showPage(2);
                chooseAnimation(2, "spin");
            },
            [&] {
                // The loop takes the same "Package Id" the in animation used, so the two can't be
                // held together; the out animation's "Package2 Id" is emptied as well.
                EXPECT_EQ(transform()->getStringVal("Package Id"), kLoopId);
                EXPECT_EQ(attachment("Animationloop"), kLoopId);
                EXPECT_EQ(attachment("AnimationIn"), "");
                EXPECT_EQ(attachment("AnimationOut"), "");
                EXPECT_EQ(transform()->getStringVal("Package2 Id"), "");
                EXPECT_EQ(kinds.last(), 7);
                expectSpansInside();
            } },
    };
    runThrough(gestures, std::size(gestures));
}

TEST_F(ClipAnimationPageTest, NoneInTheInListLeavesALoopAloneAndNoneRemovesAnInAnimation)
{
    showPage(2);
    chooseAnimation(2, "spin");
    // Counted once the loop is on, so that the "none" below is measured by itself.
    const int steps = undoSteps();
    showPage(0);
    chooseAnimation(0, "none");
    EXPECT_EQ(attachment("Animationloop"), kLoopId);
    EXPECT_EQ(transform()->getStringVal("Package Id"), kLoopId);
    EXPECT_EQ(kinds.last(), 4);
    // The choice is still a step of its own, though the loop's id and attachment stay as they
    // were.
    EXPECT_EQ(undoSteps(), steps + 1);

    showPage(2);
    chooseAnimation(2, "none");
    EXPECT_EQ(attachment("Animationloop"), "");
    EXPECT_EQ(transform()->getStringVal("Package Id"), "");
    EXPECT_TRUE(control<QWidget>("widget_animationTime")->isHidden());
    // One undo has to bring the loop back, as its removal was the latest step.
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(attachment("Animationloop"), kLoopId);
}

TEST_F(ClipAnimationPageTest, APostPackageTakesThePostParameter)
{
    chooseAnimation(0, "post");
    EXPECT_EQ(transform()->getStringVal("Post Package Id"), kPostId);
    EXPECT_EQ(transform()->getStringVal("Package Id"), "");
}

// No material server: the lists still lead with their "none" tile, which takes an animation off.
TEST_F(CTNClipEditPanelTest, WithoutAMaterialServerNoneStillRemovesAnInAnimation)
{
    CTNVideoClipFilter* property = transform();
    // Written straight to the model, outside the command manager, so the single step counted below
    // is the "none" choice alone.
    property->setStringVal("Package Id", kInId);
    property->setAttachment("AnimationIn", kInId);
    property->setFloatVal("Package Effect Out", 500000);
    // The panel reads the clip on selection, so this has to follow the writes above. It also
    // brings back the Frame tab, hence the click on Animation after it.
    select();
    for (QToolButton* tab : panel()->findChildren<QToolButton*>())
        if (tab->text() == "Animation")
            clickAsUser(tab);
    EXPECT_FALSE(control<QWidget>("widget_animationTime")->isHidden());
    chooseAnimation(0, "none");
    EXPECT_EQ(property->getStringVal("Package Id"), "");
    EXPECT_EQ(property->getAttachment("AnimationIn"), "");
    EXPECT_TRUE(control<QWidget>("widget_animationTime")->isHidden());
    EXPECT_EQ(undoSteps(), 1);
    // Undo and redo show the duration exactly while the kind in force has an animation.
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(transform()->getStringVal("Package Id"), kInId);
    EXPECT_FALSE(control<QWidget>("widget_animationTime")->isHidden());
    CTNCommandManager::instance()->redo();
    EXPECT_TRUE(control<QWidget>("widget_animationTime")->isHidden());
}

} // namespace
