// The structured values that effects driving "storyboard3d" ask its descriptor to make.
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DSceneAnimInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CVxLightUnknown.h"
#include "IVxEffectDescriptor.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a descriptor just for this call and returns the object it creates for the parameter id.
// The pointer starts as null and the result of CreateParamObject is not looked at, so an id
// without an object comes back as null.
CVxRefPtr<CVxRefCountedObjBase> storyboard3DValue(std::int32_t id)
{
    IVxEffectDescriptor* created = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("storyboard3d", &created), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> descriptor(created);
    CVxRefCountedObjBase* object = nullptr;
    if (descriptor)
        descriptor->CreateParamObject(id, &object);
    return CVxRefPtr<CVxRefCountedObjBase>(object);
}

// Casting null gives null, so a missing value and a value of another class both answer false, and
// the predicate only sees an object of the right class.
template <typename T> bool isEmptyValueOf(std::int32_t id, const std::function<bool(const T&)>& empty)
{
    const CVxRefPtr<CVxRefCountedObjBase> value = storyboard3DValue(id);
    const T* typed = dynamic_cast<const T*>(value.get());
    return typed && empty(*typed);
}

// Pairs each object parameter id with the class it must create and with what empty means for that
// class.
TEST(CVxStoryboard3DDesc, ObjectParametersGetEmptyValuesOfTheirClass)
{
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DSceneAnimInfo>(500, [](auto& v) { return v.animations().empty(); }));
    // Only the first and the third point set are looked at.
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DFakeFaceLandmarks>(
        1350, [](auto& v) { return v.pointSets()[0].empty() && v.pointSets()[2].empty(); }));
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DMorphingInfo>(1500, [](auto& v) { return v.weights().empty(); }));
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DSceneTexControlInfo>(1600, [](auto& v) { return v.controls().empty(); }));
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DMaterialInfo>(1700, [](auto& v) { return v.materials().empty(); }));
    // A new texture value also has to start in the FillColour mode.
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DTextureInfo>(
        1800, [](auto& v) { return v.mode() == CVxStoryboard3DTextureInfo::FillColour && v.colours().empty(); }));
    EXPECT_TRUE(isEmptyValueOf<CVxStoryboard3DBoneOpInfo>(1900, [](auto& v) { return v.operations().empty(); }));
    // None of these ids may create an object, zero and a negative one included.
    for (const std::int32_t other : { 1000, 100, 600, -1000, 0 })
        EXPECT_FALSE(storyboard3DValue(other)) << other;
}

} // namespace
