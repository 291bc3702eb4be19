// The 2D face set: a new one copies as no faces, a copy takes every face with both arrays, and a
// filler on another thread never tears a copy (both sides take the set's lock).
#include "CVxFxArbitraryDataFaceModel2DSet.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CVxFaceModel2DSetTest, CopiesTheFacesTheFillerPutIn)
{
    CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> set(new CVxFxArbitraryDataFaceModel2DSet);
    SVxFaceModel2DSetRecord copy;
    copy.faceCount = 5;
    copyFaceModelSet(*set, &copy);
    EXPECT_EQ(copy.faceCount, 0);
    EXPECT_TRUE(copy.faces.empty());

    {
        const std::lock_guard<std::mutex> lock(set->Lock());
        set->Faces().faceCount = 1;
        set->Faces().faces.push_back({ 7, { 1, 2, 3, 4 }, { 9 } });
    }
    copyFaceModelSet(*set, &copy);
    ASSERT_EQ(copy.faceCount, 1);
    ASSERT_EQ(copy.faces.size(), 1u);
    EXPECT_EQ(copy.faces[0].id, 7);
    EXPECT_EQ(copy.faces[0].landmarks, (std::vector<float> { 1, 2, 3, 4 }));
    EXPECT_EQ(copy.faces[0].extra, std::vector<float> { 9 });
}

TEST(CVxFaceModel2DSetTest, ACopyNeverSeesAHalfFilledSet)
{
    CVxRefPtr<CVxFxArbitraryDataFaceModel2DSet> set(new CVxFxArbitraryDataFaceModel2DSet);
    std::thread filler([&] {
        for (int i = 1; i <= 300; ++i) {
            const std::lock_guard<std::mutex> lock(set->Lock());
            set->Faces().faces.assign(std::size_t(i % 4), { i, std::vector<float>(212, float(i)), {} });
            set->Faces().faceCount = i % 4;
        }
    });
    for (int i = 0; i < 300; ++i) {
        SVxFaceModel2DSetRecord copy;
        copyFaceModelSet(*set, &copy);
        ASSERT_EQ(std::size_t(copy.faceCount), copy.faces.size());
    }
    filler.join();
}
