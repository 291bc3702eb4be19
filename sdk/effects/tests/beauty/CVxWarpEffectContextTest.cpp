// The warp context's table and the process-wide description cache: the cache is keyed by path
// alone, an empty description still makes its variant entry, the reloads empty the table, and
// drivers on other threads store points while the renderer holds the lock (threaded).
#include "CTemporaryFolder.h"
#include "CVxWarpEffectContext_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Runs a warp context through its loads, stores and removals, then reads its table back by warp
// type and a second index. The calls that change the table are made without holding the lock,
// while every look into it is made under Lock(), because FindWarpPoints hands out a pointer into
// data that other threads may replace. The inner scopes exist for this: they give the mutex back
// before the next change.
class CVxWarpEffectContextTest : public ::testing::Test {
protected:
    CVxString Write(const std::string& name, const std::string& points)
    {
        return folder.makeFile(name, "<warp>" + points + "</warp>");
    }

    CTemporaryFolder folder;
    CVxComPtr<CVxWarpEffectContext> context { new CVxWarpEffectContext(nullptr) };
};

const std::string kZoomPoint = "<controlPoint id=\"74\" op=\"zoom\" trans=\"(0.7,0.75,0)\"/>";

} // namespace

TEST_F(CVxWarpEffectContextTest, AnswersItsWarpInterface)
{
    IVxWarpEffectContext* warp = nullptr;
    ASSERT_EQ(context->QueryInterface(IID_IVxWarpEffectContext, reinterpret_cast<void**>(&warp)), VxResultSuccess);
    EXPECT_EQ(warp, static_cast<IVxWarpEffectContext*>(context.get()));
    // A successful QueryInterface adds a reference, and this raw pointer has no owner to drop it.
    warp->Release();
}

TEST_F(CVxWarpEffectContextTest, TheCacheKnowsAPathByItselfAndKeepsEmptyResults)
{
    const CVxString path = Write("eyes.xml", kZoomPoint);
    context->LoadDescriptionFile(path, 2, 0);
    // The file changes on disk, and another type asks for it: the first result answers both.
    folder.makeFile("eyes.xml", "<warp/>");
    context->LoadDescriptionFile(path, 8, 1);
    const std::lock_guard<std::mutex> lock(context->Lock());
    ASSERT_NE(context->FindWarpPoints(2, 0), nullptr);
    ASSERT_NE(context->FindWarpPoints(8, 1), nullptr);
    // The file holds no points by now, so a fresh read would give 0 here; 1 shows that the disk
    // was not asked again.
    EXPECT_EQ(context->FindWarpPoints(8, 1)->size(), 1u);
    // Stamped with the type the first load asked for, as the cache holds it.
    EXPECT_EQ(context->FindWarpPoints(8, 1)->at(0).warpType, 2);
    EXPECT_EQ(context->LandmarksType(), VxLandmarks106);
}

TEST_F(CVxWarpEffectContextTest, AnEmptyCachedDescriptionStillMakesItsVariant)
{
    const CVxString path = Write("empty.xml", "");
    context->LoadDescriptionFile(path, 4, 0);
    {
        const std::lock_guard<std::mutex> lock(context->Lock());
        EXPECT_FALSE(context->HasWarpType(4));
    }
    // The same path now comes from the cache, and this route makes the entry even without points.
    // Type 4 goes from absent to an empty list, so a null result and an empty list are different
    // answers.
    context->LoadDescriptionFile(path, 4, 0);
    const std::lock_guard<std::mutex> lock(context->Lock());
    ASSERT_NE(context->FindWarpPoints(4, 0), nullptr);
    EXPECT_TRUE(context->FindWarpPoints(4, 0)->empty());
}

TEST_F(CVxWarpEffectContextTest, ReloadsEmptyTheTableAndRemovalKeepsTheType)
{
    SVxWarpControlPoint point;
    point.op = VxWarpOpDistortion;
    context->SetWarpPoints({ point, point }, 16, 3);
    context->SetWarpPoints({ point }, 16, 3);
    context->SetWarpPoints({ point }, 32, 0);
    context->RemoveWarpPoints(16, 3);
    {
        const std::lock_guard<std::mutex> lock(context->Lock());
        // Index 3 was the only one under type 16, yet the type stays after its removal.
        // HasWarpType being true therefore doesn't promise that FindWarpPoints returns anything.
        EXPECT_TRUE(context->HasWarpType(16));
        EXPECT_EQ(context->FindWarpPoints(16, 3), nullptr);
        EXPECT_EQ(context->FindWarpPoints(32, 0)->size(), 1u);
    }
    context->ResetWarpPoints({ point, point }, 64);
    {
        const std::lock_guard<std::mutex> lock(context->Lock());
        EXPECT_FALSE(context->HasWarpType(32));
        EXPECT_EQ(context->FindWarpPoints(64, 0)->size(), 2u);
    }
    context->ReloadDescriptionFile(folder.pathOf("missing.xml"), 1);
    context->LoadDescriptionFileUncached(Write("fresh.xml", kZoomPoint), 1);
    const std::lock_guard<std::mutex> lock(context->Lock());
    EXPECT_FALSE(context->HasWarpType(64));
    ASSERT_NE(context->FindWarpPoints(1, 0), nullptr);
    EXPECT_EQ(context->FindWarpPoints(1, 0)->at(0).id, 74);
}

TEST_F(CVxWarpEffectContextTest, DriversStorePointsWhileTheRendererHoldsTheLock)
{
    const CVxString path = Write("shared.xml", kZoomPoint);
    CVxComPtr<CVxWarpEffectContext> other(new CVxWarpEffectContext(nullptr));
    std::atomic<bool> stop { false };
    // Two rendering threads fill the cache from the same file.
    std::thread first([&] { other->LoadDescriptionFile(path, 2, 0); });
    // The index runs 0, 1, 2, 0 and so on, the same entries the loop below reads, so both threads
    // meet on them.
    std::thread driver([&] {
        SVxWarpControlPoint point;
        for (int i = 0; i < 200 && !stop; ++i)
            context->SetWarpPoints({ point }, 2, i % 3);
    });
    context->LoadDescriptionFile(path, 2, 5);
    for (int i = 0; i < 200; ++i) {
        // Taken anew in each round, so the driver can get in between; the pointer found is used
        // only while the guard lives.
        const std::lock_guard<std::mutex> lock(context->Lock());
        const VxWarpControlPoints* points = context->FindWarpPoints(2, i % 3);
        // Null is allowed, as the driver may not have stored this index yet.
        if (points)
            EXPECT_EQ(points->size(), 1u);
    }
    stop = true;
    driver.join();
    // Both threads are joined before the assertions that can leave the test early, since
    // destroying a joinable std::thread ends the process. The join also guarantees that the load
    // into the other context is finished.
    first.join();
    const std::lock_guard<std::mutex> lock(other->Lock());
    ASSERT_NE(other->FindWarpPoints(2, 0), nullptr);
    EXPECT_EQ(other->FindWarpPoints(2, 0)->at(0).id, 74);
}
