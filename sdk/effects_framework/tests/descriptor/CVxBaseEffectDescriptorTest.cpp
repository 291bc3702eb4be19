/*
 * Checks what a descriptor keeps of the things its effect declares, and what it hands out
 * afterwards. Most tests fill an STestEffectShape, whose declare function or plain fields describe
 * the effect, and let CTestEffectDescriptor::create build a descriptor from it. They then query
 * parameters, effect info, interfaces, sub-effects or contexts. Since the shape is read by create,
 * it has to be complete before that call. Interfaces handed out through raw pointers carry a
 * reference that the tests release by hand.
 */
#include "CTestEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CVxBaseEffectDescriptorTest : public LoggerTest { };

// One declaration tried on its own: id is the key looked up afterwards, and declared says whether
// the parameter should be found.
struct SDeclaration {
    const char* what;
    std::function<void(CTestEffectDescriptor&)> declare;
    std::int32_t id;
    bool declared;
};

TEST_F(CVxBaseEffectDescriptorTest, DeclarationsThatBreakTheirRuleAreDropped)
{
    // Ranges include both ends, so 5 is kept in 0 to 5. A menu's default is an index below its
    // item count: 2 of 3 is kept and 3 of 3 dropped, and with 0 items even default 0 fails.
    const SDeclaration cases[] = {
        { "int default above maximum", [](auto& d) { d.DeclareIntParam(5, 10, 0, 5); }, 5, false },
        { "int default below minimum", [](auto& d) { d.DeclareIntParam(5, -1, 0, 5); }, 5, false },
        { "int at its maximum", [](auto& d) { d.DeclareIntParam(5, 5, 0, 5); }, 5, true },
        { "int with id 0", [](auto& d) { d.DeclareIntParam(0, 1, 0, 5); }, 0, false },
        { "float within range", [](auto& d) { d.DeclareFloatParam(9, 0.5, 0.0, 1.0); }, 9, true },
        { "float with reversed range", [](auto& d) { d.DeclareFloatParam(9, 0.5, 1.0, 0.0); }, 9, false },
        { "float NaN default", [](auto& d) { d.DeclareFloatParam(9, std::nan(""), 0.0, 1.0); }, 9, false },
        { "menu default past the items", [](auto& d) { d.DeclareMenuParam(7, 3, 3); }, 7, false },
        { "menu without items", [](auto& d) { d.DeclareMenuParam(7, 0, 0); }, 7, false },
        { "menu on its last item", [](auto& d) { d.DeclareMenuParam(7, 2, 3); }, 7, true },
        { "boolean with negative id", [](auto& d) { d.DeclareBooleanParam(-3, 1); }, -3, false },
        { "string", [](auto& d) { d.DeclareStringParam(4, VxStringParamPath, CVxString("a")); }, 4, true },
        { "colour", [](auto& d) { d.DeclareColorParam(6, 1, 0, 0, 1); }, 6, true },
        { "object", [](auto& d) { d.DeclareObjectParam(8, nullptr); }, 8, true },
        { "3D position", [](auto& d) { d.DeclarePosition3DParam(3, 1, 2, 3); }, 3, true },
    };
    // A fresh descriptor for each case lets the list hold either one definition or none.
    for (const SDeclaration& c : cases) {
        STestEffectShape shape;
        shape.declare = c.declare;
        auto descriptor = CTestEffectDescriptor::create("test", shape);
        EXPECT_EQ(descriptor->GetParamDef(c.id) != nullptr, c.declared) << c.what;
        // The list is checked as well as the lookup, so a dropped declaration must leave no trace
        // in either.
        std::vector<const SVxParamDef*> defs;
        descriptor->GetParamDefs(&defs);
        EXPECT_EQ(defs.size(), c.declared ? 1u : 0u) << c.what;
    }
}

TEST_F(CVxBaseEffectDescriptorTest, ARepeatedIdIsListedTwiceButFoundAsItsFirstDeclaration)
{
    STestEffectShape shape;
    // The two declarations differ in type, which tells later which of them a lookup returned.
    shape.declare = [](CTestEffectDescriptor& d) {
        d.DeclareIntParam(1, 2, 0, 10);
        d.DeclareFloatParam(1, 0.5, 0.0, 1.0);
    };
    auto descriptor = CTestEffectDescriptor::create("test", shape);
    std::vector<const SVxParamDef*> defs;
    descriptor->GetParamDefs(&defs);
    // Asserted, because defs[1] is read next.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[1]->type, VxParamTypeFloat);
    ASSERT_NE(descriptor->GetParamDef(1), nullptr);
    EXPECT_EQ(descriptor->GetParamDef(1)->type, VxParamTypeInt);
    EXPECT_EQ(descriptor->GetParamDef(0), nullptr);
}

TEST_F(CVxBaseEffectDescriptorTest, SpecialParamsKeepTheirFirstKind)
{
    STestEffectShape shape;
    shape.declare = [](CTestEffectDescriptor& d) {
        // -1000 is declared with two kinds and the first stays. The positive id 100 is not taken
        // as a special parameter, and -1100 is looked up below without having been declared.
        d.DeclareFloatArrayParam(-1000);
        d.DeclareIntArrayParam(-1000);
        d.DeclareIntArrayParam(-100);
        d.DeclareIntArrayParam(100);
    };
    auto descriptor = CTestEffectDescriptor::create("test", shape);
    EXPECT_EQ(descriptor->GetSpecialParamKind(-1000), VxSpecialParamFloatArray);
    EXPECT_EQ(descriptor->GetSpecialParamKind(-100), VxSpecialParamIntArray);
    EXPECT_EQ(descriptor->GetSpecialParamKind(100), VxSpecialParamNone);
    EXPECT_EQ(descriptor->GetSpecialParamKind(-1100), VxSpecialParamNone);
}

TEST_F(CVxBaseEffectDescriptorTest, ObjectDefaultsAreHeldByTheDescriptor)
{
    // Reports its own destruction through a flag outside it, so the test can see when the last
    // reference goes.
    struct CObject : CVxRefCountedObjBase {
        explicit CObject(bool* destroyed)
            : destroyed(destroyed)
        {
        }
        ~CObject() override { *destroyed = true; }
        bool* destroyed;
    };
    bool destroyed = false;
    CVxRefPtr<CObject> object(new CObject(&destroyed));
    {
        STestEffectShape shape;
        // Reads object when the declaration runs, so object must still be set while create is
        // working.
        shape.declare = [&](CTestEffectDescriptor& d) { d.DeclareObjectParam(2, object.get()); };
        auto descriptor = CTestEffectDescriptor::create("test", shape);
        // Drops the test's own reference; from here the object stays alive through the descriptor
        // alone.
        object.reset();
        EXPECT_FALSE(destroyed);
        EXPECT_NE(descriptor->GetParamDef(2)->defaultObject.get(), nullptr);
    }
    // The descriptor went out of scope with the block and released its default object.
    EXPECT_TRUE(destroyed);
}

TEST_F(CVxBaseEffectDescriptorTest, EffectInfoComesFromTheHooks)
{
    STestEffectShape shape;
    // The value only has to come back unchanged through GetEffectInfo.
    shape.flags = 0xE3;
    shape.minInputCount = 2;
    shape.maxInputCount = 2;
    shape.progressParamId = 100;
    auto descriptor = CTestEffectDescriptor::create("video fade", shape);
    SVxEffectInfo info;
    ASSERT_EQ(descriptor->GetEffectInfo(&info), VxResultSuccess);
    EXPECT_EQ(info.name, "video fade");
    EXPECT_EQ(info.flags, 0xE3u);
    EXPECT_EQ(info.minInputCount, 2);
    EXPECT_EQ(info.maxInputCount, 2);
    EXPECT_EQ(info.progressParamId, 100);
    EXPECT_EQ(descriptor->GetEffectInfo(nullptr), VxResultNullPointer);
    EXPECT_EQ(descriptor->IsVideoEffect(), 1);
    // The last argument of create decides the answer; it is left out above, where the effect
    // counts as a video effect.
    EXPECT_EQ(CTestEffectDescriptor::create("audio", shape, false)->IsVideoEffect(), 0);
}

TEST_F(CVxBaseEffectDescriptorTest, AnswersItsInterfaceAndTheObjectsIdentity)
{
    auto descriptor = CTestEffectDescriptor::create("test", {});
    void* found = nullptr;
    ASSERT_EQ(descriptor->QueryInterface(IID_IVxEffectDescriptor, &found), VxResultSuccess);
    EXPECT_EQ(found, static_cast<IVxEffectDescriptor*>(descriptor.get()));
    // Balances the reference added by the successful QueryInterface.
    static_cast<IVxEffectDescriptor*>(found)->Release();
    // found still holds the earlier pointer, so the null checked next proves that a refused query
    // clears it.
    EXPECT_EQ(descriptor->QueryInterface(IID_IVxEffectSettings, &found), VxResultNoInterface);
    EXPECT_EQ(found, nullptr);
}

TEST_F(CVxBaseEffectDescriptorTest, AMissingSubEffectIsLoggedAndLeftOut)
{
    STestEffectShape shape;
    shape.subEffectNames = { CVxByteArray("no such effect"), CVxByteArray("emptiness") };
    CVxComPtr<CTestEffectDescriptor> descriptor;
    // Creation runs inside the capture because the missing name is reported at that point, not at
    // a later lookup. The parent is still created.
    const std::string output = debugOutputOf([&] { descriptor = CTestEffectDescriptor::create("parent", shape); });
    EXPECT_NE(output.find("Failed to create effect descriptor: no such effect"), std::string::npos);

    // Starts non-null, so a lookup that left the pointer untouched would fail the check.
    IVxEffectDescriptor* sub = reinterpret_cast<IVxEffectDescriptor*>(1);
    descriptor->GetSubEffectDescriptor(CVxByteArray("no such effect"), &sub);
    EXPECT_EQ(sub, nullptr);
    // "emptiness" is filled by the registry test's start-up registration.
    descriptor->GetSubEffectDescriptor(CVxByteArray("emptiness"), &sub);
    ASSERT_NE(sub, nullptr);
    SVxEffectInfo info;
    sub->GetEffectInfo(&info);
    EXPECT_EQ(info.name, "emptiness");
    // The lookup returned a reference of its own, which the caller has to release.
    sub->Release();
}

TEST_F(CVxBaseEffectDescriptorTest, ContextsCarryTheirCreationFlag)
{
    IVxEffectContext* context = reinterpret_cast<IVxEffectContext*>(1);
    auto withoutContexts = CTestEffectDescriptor::create("test", {});
    // Without hasContexts the call fails and also overwrites the non-null start value of context
    // with null.
    EXPECT_EQ(withoutContexts->CreateEffectContext(true, &context), VxResultNotImplemented);
    EXPECT_EQ(context, nullptr);

    STestEffectShape shape;
    shape.hasContexts = true;
    auto descriptor = CTestEffectDescriptor::create("test", shape);
    EXPECT_EQ(descriptor->CreateEffectContext(true, nullptr), VxResultNullPointer);
    // Both values are tried so that a constant answer cannot pass.
    for (const bool flag : { true, false }) {
        ASSERT_EQ(descriptor->CreateEffectContext(flag, &context), VxResultSuccess);
        EXPECT_EQ(context->GetCreationFlag(), flag);
        IVxEffectDescriptor* owner = nullptr;
        context->GetEffectDescriptor(&owner);
        EXPECT_EQ(owner, static_cast<IVxEffectDescriptor*>(descriptor.get()));
        // GetEffectDescriptor added a reference for the caller, apart from the one the context
        // came with.
        owner->Release();
        context->Release();
    }
}

} // namespace
