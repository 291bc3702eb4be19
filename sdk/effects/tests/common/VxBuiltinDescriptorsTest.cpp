#include "CVxLightUnknown.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "SExpectedDescriptor.h"
#include "SVxBuiltinEffectRow.h"
#include "VxBuiltinEffects.h"
#include "VxExpectedDescriptors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool isArray(const SExpectedParam& expected)
{
    return expected.type == VxSpecialParamIntArray || expected.type == VxSpecialParamFloatArray;
}

void expectParam(const SVxParamDef& def, const SExpectedParam& expected)
{
    SCOPED_TRACE(expected.id);
    ASSERT_EQ(def.type, expected.type);
    switch (def.type) {
    case VxParamTypeInt:
        EXPECT_EQ(def.intDefault, std::int32_t(expected.value));
        EXPECT_EQ(def.intMinimum, std::int32_t(expected.minimum));
        EXPECT_EQ(def.intMaximum, std::int32_t(expected.maximum));
        break;
    case VxParamTypeFloat:
        EXPECT_DOUBLE_EQ(def.floatDefault, expected.value);
        EXPECT_DOUBLE_EQ(def.floatMinimum, expected.minimum);
        EXPECT_DOUBLE_EQ(def.floatMaximum, expected.maximum);
        break;
    case VxParamTypeBoolean:
        EXPECT_EQ(def.booleanDefault, std::int32_t(expected.value));
        break;
    case VxParamTypeMenu:
        EXPECT_EQ(def.menuDefault, std::uint32_t(expected.value));
        EXPECT_EQ(def.menuItemCount, expected.itemCount);
        break;
    case VxParamTypeString:
        EXPECT_EQ(def.stringKind, expected.stringKind);
        EXPECT_EQ(def.defaultString, CVxString(expected.text.c_str()));
        break;
    case VxParamTypeColor:
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(def.vectorDefault[i], expected.vector[i]) << "component " << i;
        break;
    default:
        EXPECT_EQ(def.defaultObject.get(), nullptr);
        break;
    }
}

void expectDescriptor(IVxEffectDescriptor& descriptor, const SExpectedDescriptor& expected, int isVideo)
{
    SVxEffectInfo info;
    ASSERT_EQ(descriptor.GetEffectInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.name, expected.name);
    EXPECT_EQ(info.flags, expected.flags);
    EXPECT_EQ(info.minInputCount, expected.minInputCount);
    EXPECT_EQ(info.maxInputCount, expected.maxInputCount);
    EXPECT_EQ(info.progressParamId, expected.progressParamId);
    EXPECT_EQ(descriptor.IsVideoEffect(), isVideo);

    std::vector<const SVxParamDef*> defs;
    descriptor.GetParamDefs(&defs);
    std::size_t next = 0;
    for (const SExpectedParam& param : expected.params) {
        if (isArray(param)) {
            EXPECT_EQ(descriptor.GetSpecialParamKind(param.id), param.type) << param.id;
            continue;
        }
        ASSERT_LT(next, defs.size()) << "parameter " << param.id << " was not declared";
        EXPECT_EQ(defs[next]->id, param.id) << "declaration " << next;
        EXPECT_EQ(descriptor.GetParamDef(param.id), defs[next]);
        expectParam(*defs[next], param);
        ++next;
    }
    EXPECT_EQ(next, defs.size()) << "more parameters than expected";
    EXPECT_EQ(descriptor.GetParamDef(7), nullptr);
    EXPECT_EQ(descriptor.GetSpecialParamKind(-7), VxSpecialParamNone);

    std::vector<CVxByteArray> subEffects;
    descriptor.GetSubEffectNames(&subEffects);
    ASSERT_EQ(subEffects.size(), expected.subEffects.size());
    EXPECT_EQ(descriptor.HasSubEffects(), !expected.subEffects.empty());
    for (std::size_t i = 0; i < subEffects.size(); ++i)
        EXPECT_EQ(subEffects[i], expected.subEffects[i]);

    IVxEffectContext* context = nullptr;
    const VxResult contextResult = descriptor.CreateEffectContext(true, &context);
    if (expected.hasContexts) {
        ASSERT_EQ(contextResult, VxResultSuccess);
        ASSERT_NE(context, nullptr);
        EXPECT_TRUE(context->GetCreationFlag());
        context->Release();
    } else {
        EXPECT_EQ(contextResult, VxResultNotImplemented);
        EXPECT_EQ(context, nullptr);
    }
}

TEST(VxBuiltinDescriptorsTest, EveryVideoRowCreatesItsDescriptor)
{
    for (const SExpectedDescriptor& expected : VxExpectedVideoDescriptors()) {
        SCOPED_TRACE(expected.name);
        IVxEffectDescriptor* created = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor(expected.name, &created), VxResultSuccess);
        CVxComPtr<IVxEffectDescriptor> descriptor(created);
        expectDescriptor(*descriptor, expected, 1);
        // Rows without an effect yet answer not implemented; built effects need a resource manager
        // unless their flags say they may go without one.
        IVxVideoEffect* effect = nullptr;
        const VxResult result = CreateBuiltinVideoEffect(expected.name, nullptr, 0, &effect);
        const CVxComPtr<IVxVideoEffect> made(effect);
        if (result == VxResultSuccess) {
            EXPECT_TRUE(expected.flags & VxVideoEffectNoResourceManager);
            EXPECT_NE(effect, nullptr);
            continue;
        }
        EXPECT_TRUE(result == VxResultNotImplemented || result == VxResultNullPointer) << result;
        EXPECT_EQ(effect, nullptr);
    }
}

TEST(VxBuiltinDescriptorsTest, EveryAudioRowCreatesItsDescriptor)
{
    for (const SExpectedDescriptor& expected : VxExpectedAudioDescriptors()) {
        SCOPED_TRACE(expected.name);
        IVxEffectDescriptor* created = nullptr;
        ASSERT_EQ(CreateBuiltinAudioEffectDescriptor(expected.name, &created), VxResultSuccess);
        CVxComPtr<IVxEffectDescriptor> descriptor(created);
        expectDescriptor(*descriptor, expected, 0);
    }
}

// The filled rows of one registry are exactly the expected ones, in the registry's order.
template <typename Row>
void expectFilledInOrder(const std::vector<Row>& rows, const std::vector<SExpectedDescriptor>& expected)
{
    std::size_t next = 0;
    for (const Row& row : rows) {
        if (!row.descriptorCreator)
            continue;
        ASSERT_LT(next, expected.size()) << row.name << " is filled but not expected";
        EXPECT_STREQ(row.name, expected[next].name);
        ++next;
    }
    EXPECT_EQ(next, expected.size());
}

// The registrations ran before main.
TEST(VxBuiltinDescriptorsTest, TheFilledRowsFollowTheRegistryOrder)
{
    expectFilledInOrder(VxBuiltinVideoEffectRows(), VxExpectedVideoDescriptors());
    expectFilledInOrder(VxBuiltinAudioEffectRows(), VxExpectedAudioDescriptors());
}

} // namespace
