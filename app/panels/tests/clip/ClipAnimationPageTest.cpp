// The clip panel's Animation page: packages chosen in the in, out and loop lists are installed and
// applied as one step each, and their lengths stay inside the clip.
#include "ClipEditPanelTesting.h"

#include "BridgeTesting.h"
#include "CTNBaseItem.h"
#include "ITNBrowserLists.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

constexpr int kVideoFxType = 0;

class ClipAnimationPageTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        CTNClipEditPanelTest::SetUp();
        showPage(0);
        ASSERT_EQ(panel()->pageAnimation()->isVisible(), true);
        QObject::connect(panel(), &CTNClipEditPanel::signalClipAnimatioChange, panel(),
            [this](CTNVideoClip*, int kind) { kinds << kind; });
    }
    // A tile of a package of the id in the list of the page (0 in, 1 out, 2 loop); no id: "none".
    CTNBaseItem* tileIn(int page, const QString& id)
    {
        auto* list
            = panel()->findChild<QStackedWidget*>("stackedWidget_Animation")->widget(page)->findChild<QListWidget*>();
        EXPECT_NE(list, nullptr);
        STNAssetItemInfo info;
        info.type = ITEM_ANIMATION;
        info.fileName = id.isEmpty() ? "none" : id.left(4);
        info.filePath = id.isEmpty() ? QString() : writeMaterialPackage(folder.path(), id, kVideoFxType);
        CTNBaseItem* tile = browserLists()->addIconItem(list, QSize(65, 85), info, true, false);
        EXPECT_NE(tile, nullptr);
        // Clicked where the grid placed it.
        QListWidgetItem* item = list->item(list->count() - 1);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return tile->isVisible() && tile->geometry() == list->visualItemRect(item); }));
        return tile;
    }
    // The Animation tab (a selection shows the Frame tab) and its sub-page.
    void showPage(int page)
    {
        for (QToolButton* tab : panel()->findChildren<QToolButton*>())
            if (tab->text() == "Animation")
                clickAsUser(tab);
        clickAsUser(panel()->findChild<QPushButton*>(kTabs[page]));
    }
    double param(const char* name) const { return transform()->getFloatVal(name); }
    QString attachment(const char* key) const { return transform()->getAttachment(key); }
    // Every span of the clip inside it.
    void expectSpansInside() const
    {
        const double length = double(clip()->getOutPoint() - clip()->getInPoint());
        for (auto [in, out] : { std::pair("Package Effect In", "Package Effect Out"),
                 std::pair("Package2 Effect In", "Package2 Effect Out") }) {
            EXPECT_LE(0, param(in)) << in;
            EXPECT_LE(param(in), param(out)) << in;
            EXPECT_LE(param(out), length) << out;
        }
    }

    static constexpr const char* kTabs[] = { "btnAnimation_In", "btnAnimation_Out", "btnAnimation_Compound" };
    QTemporaryDir folder;
    QList<int> kinds;
};

TEST_F(ClipAnimationPageTest, EachAnimationIsOneStepAndEverySpanStaysInsideTheClip)
{
    const QString inId = "6B2C3D4E-1111-4F60-9BAC-000000000001";
    const QString outId = "6B2C3D4E-1111-4F60-9BAC-000000000002";
    const QString loopId = "6B2C3D4E-1111-4F60-9BAC-000000000003";
    auto* duration = control<CTNDoubleSlider>("slider_animationTime");
    const SGesture gestures[] = {
        { "in",
            [&] {
                showPage(0);
                clickAsUser(tileIn(0, inId), QPoint(30, 30));
            },
            [&] {
                EXPECT_EQ(transform()->getStringVal("Package Id"), inId);
                EXPECT_EQ(attachment("AnimationIn"), inId);
                EXPECT_EQ(param("Package Effect In"), 0);
                EXPECT_EQ(param("Package Effect Out"), 500000);
                EXPECT_DOUBLE_EQ(duration->value(), 0.5);
                EXPECT_FALSE(control<QWidget>("widget_animationTime")->isHidden());
                EXPECT_EQ(kinds.last(), 5);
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
                clickAsUser(tileIn(1, outId), QPoint(30, 30));
            },
            [&] {
                EXPECT_EQ(transform()->getStringVal("Package2 Id"), outId);
                EXPECT_EQ(attachment("AnimationOut"), outId);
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
                EXPECT_NEAR(param("Package2 Effect Out") - param("Package2 Effect In"), duration->value() * 1e6, 1);
                expectSpansInside();
            } },
        { "loop",
            [&] {
                showPage(2);
                clickAsUser(tileIn(2, loopId), QPoint(30, 30));
            },
            [&] {
                EXPECT_EQ(transform()->getStringVal("Package Id"), loopId);
                EXPECT_EQ(attachment("Animationloop"), loopId);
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
    const QString loopId = "6B2C3D4E-1111-4F60-9BAC-000000000003";
    showPage(2);
    clickAsUser(tileIn(2, loopId), QPoint(30, 30));
    const int steps = undoSteps();
    showPage(0);
    clickAsUser(tileIn(0, QString()), QPoint(30, 30));
    EXPECT_EQ(attachment("Animationloop"), loopId);
    EXPECT_EQ(transform()->getStringVal("Package Id"), loopId);
    EXPECT_EQ(kinds.last(), 4);
    EXPECT_EQ(undoSteps(), steps + 1);

    showPage(2);
    clickAsUser(tileIn(2, QString()), QPoint(30, 30));
    EXPECT_EQ(attachment("Animationloop"), "");
    EXPECT_EQ(transform()->getStringVal("Package Id"), "");
    EXPECT_TRUE(control<QWidget>("widget_animationTime")->isHidden());
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(attachment("Animationloop"), loopId);
}

TEST_F(ClipAnimationPageTest, APostPackageTakesThePostParameter)
{
    const QString id = "6B2C3D4E-1111-4F60-9BAC-000000000004";
    auto* list = panel()->findChild<QStackedWidget*>("stackedWidget_Animation")->widget(0)->findChild<QListWidget*>();
    STNAssetItemInfo info;
    info.type = ITEM_ANIMATION;
    info.fileName = "post";
    info.filePath = writeMaterialPackage(folder.path(), id, kVideoFxType);
    info.isPostPackage = 1;
    CTNBaseItem* tile = browserLists()->addIconItem(list, QSize(65, 85), info, true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->geometry() == list->visualItemRect(list->item(0)); }));
    clickAsUser(tile, QPoint(30, 30));
    EXPECT_EQ(transform()->getStringVal("Post Package Id"), id);
    EXPECT_EQ(transform()->getStringVal("Package Id"), "");
}

} // namespace
