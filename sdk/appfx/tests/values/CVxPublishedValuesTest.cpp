#include "CVxFaceLandmarks2D.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DSceneAnimInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Each value kind with a way to give it content and to see that content again, so that a step
// can be told apart from a blend or a copy.
struct SFaceLandmarksKind {
    using Value = CVxFaceLandmarks2D;
    static void fill(Value& value, float n) { value.points() = { { n, n + 1 }, { n + 2, n + 3 } }; }
    static bool holds(const Value& value, float n)
    {
        return value.points().size() == 2 && value.points()[1].x == n + 2 && value.points()[1].y == n + 3;
    }
};

struct SHumanMaskKind {
    using Value = CVxHumanMaskLandmarks;
    static void fill(Value& value, float n)
    {
        value.detection() = { 1, 2, 3, int(n) };
        value.groups()[0].code = 0;
        value.groups()[1].code = 1;
        SVxHumanMaskPerson person;
        person.landmarks2D = { n, n };
        person.landmarks3D = { n, n, n };
        person.groups[3].w = n;
        person.value = int(n);
        value.groups()[1].people = { person };
    }
    static bool holds(const Value& value, float n)
    {
        const auto& people = value.groups()[1].people;
        return value.detection()[3] == int(n) && people.size() == 1 && people[0].landmarks3D.size() == 3
            && people[0].landmarks3D[2] == n && people[0].groups[3].w == n;
    }
};

struct SMakeupKind {
    using Value = CVxMakeupEffectInfo;
    static void fill(Value& value, float n)
    {
        value.makeups() = { { "lips", { { "color", int(n), 0, "lips.png" }, { "amount", int(n) + 1, 2, {} } } } };
    }
    static bool holds(const Value& value, float n)
    {
        return value.makeups().size() == 1 && value.makeups()[0].items.size() == 2
            && value.makeups()[0].items[1].value == int(n) + 1 && value.makeups()[0].items[0].secondText == "lips.png";
    }
};

struct SFakeFaceKind {
    using Value = CVxStoryboard3DFakeFaceLandmarks;
    static void fill(Value& value, float n) { value.pointSets()[2] = { { n, n, n } }; }
    static bool holds(const Value& value, float n)
    {
        return value.pointSets()[0].empty() && value.pointSets()[2].size() == 1 && value.pointSets()[2][0].z == n;
    }
};

struct SMaterialKind {
    using Value = CVxStoryboard3DMaterialInfo;
    static void fill(Value& value, float n)
    {
        SVxStoryboard3DMaterial material;
        material.vectors[1].y = n;
        material.opacity = n;
        value.materials()["skin"][2] = material;
    }
    static bool holds(const Value& value, float n)
    {
        const auto it = value.materials().find("skin");
        return it != value.materials().end() && it->second.count(2) && it->second.at(2).vectors[1].y == n
            && it->second.at(2).opacity == n;
    }
};

struct SSceneAnimKind {
    using Value = CVxStoryboard3DSceneAnimInfo;
    static void fill(Value& value, float n) { value.animations() = { { { "scene", "walk" }, 3, "loop", { n, n } } }; }
    static bool holds(const Value& value, float n)
    {
        return value.animations().size() == 1 && value.animations()[0].values[1] == n;
    }
};

struct STexControlKind {
    using Value = CVxStoryboard3DSceneTexControlInfo;
    static void fill(Value& value, float n) { value.controls()["eyes"].value = n; }
    static bool holds(const Value& value, float n)
    {
        const auto it = value.controls().find("eyes");
        return it != value.controls().end() && it->second.value == n && !it->second.flag;
    }
};

template <typename Kind> class CVxPublishedValueTest : public LoggerTest {
protected:
    using Value = typename Kind::Value;

    static CVxRefPtr<Value> filled(float n)
    {
        CVxRefPtr<Value> value(new Value);
        Kind::fill(*value, n);
        return value;
    }
};

using PublishedValueKinds = ::testing::Types<SFaceLandmarksKind, SHumanMaskKind, SMakeupKind, SFakeFaceKind,
    SMaterialKind, SSceneAnimKind, STexControlKind>;
TYPED_TEST_SUITE(CVxPublishedValueTest, PublishedValueKinds);

TYPED_TEST(CVxPublishedValueTest, StepsBetweenKeyframesAndSharesTheValue)
{
    const auto a = this->filled(1);
    const auto b = this->filled(2);
    const struct {
        float t;
        CVxFxArbitraryData* expected;
    } cases[] = { { 0, a.get() }, { 0.5f, a.get() }, { 0.999f, a.get() }, { 1, b.get() }, { 3, b.get() } };
    for (const auto& c : cases) {
        CVxRefPtr<CVxFxArbitraryData> out;
        a->Interpolate(b.get(), c.t, &out);
        EXPECT_EQ(out.get(), c.expected) << c.t;
        EXPECT_FALSE(c.expected->hasOneHolder());
    }
    EXPECT_TRUE(TypeParam::holds(*a, 1));
    EXPECT_TRUE(TypeParam::holds(*b, 2));
}

TYPED_TEST(CVxPublishedValueTest, RefusesToCopyAndLeavesTheTargetAlone)
{
    VxSetLogToFile(true);
    const auto source = this->filled(1);
    const auto target = this->filled(2);
    EXPECT_FALSE(source->CopyTo(target.get()));
    EXPECT_TRUE(TypeParam::holds(*target, 2));
    ASSERT_EQ(this->fileRecords().size(), 1u);
    EXPECT_NE(this->fileRecords()[0].find("CVxFxArbitraryData::CopyTo() not implemented!"), std::string::npos);
}

} // namespace
