// The positioner's storyboard slots without a GPU: when a slot renders, the background image's
// storyboard description, and the context that keeps the slots' storyboard contexts.
#include "CTestEffectDescriptor.h"
#include "CVxGpuPositionerContext_p.h"
#include "IVxEffectSettings.h"
#include "VxBuiltinEffects.h"
#include "VxPositionerImageBackground_p.h"
#include "VxPositionerSlots_p.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Expectations are used because gtest's fatal assertions need a function that returns void. The
// descriptor reference is released on return, and the caller owns the settings alone.
CVxComPtr<IVxEffectSettings> PositionerSettings()
{
    IVxEffectDescriptor* descriptor = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffectDescriptor("gpu_positioner", &descriptor), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> owned(descriptor);
    IVxEffectSettings* settings = nullptr;
    EXPECT_EQ(owned->CreateEffectSettings(&settings), VxResultSuccess);
    return CVxComPtr<IVxEffectSettings>(settings);
}

// A positioner descriptor stand-in whose storyboard descriptors make contexts that count their
// hooks.
class CSlotContextDescriptor : public CVxBaseEffectDescriptor {
public:
    CSlotContextDescriptor()
        : CVxBaseEffectDescriptor("gpu_positioner")
    {
        // The shape has to ask for contexts, since the slot tests read their counters from the
        // contexts these descriptors create.
        STestEffectShape shape;
        shape.hasContexts = true;
        plain = CTestEffectDescriptor::create("plain storyboard", shape);
        threeD = CTestEffectDescriptor::create("3d storyboard", shape);
    }
    // An unknown name yields null. Otherwise the caller receives a reference of its own, which the
    // AddRef pays for; without it, the caller's release would eat into the one held by the member.
    void GetSubEffectDescriptor(const CVxByteArray& name, IVxEffectDescriptor** out) override
    {
        *out = name == "storyboard3d" ? threeD.get() : name == "storyboard" ? plain.get() : nullptr;
        if (*out)
            (*out)->AddRef();
    }

    CVxComPtr<CTestEffectDescriptor> plain;
    CVxComPtr<CTestEffectDescriptor> threeD;

protected:
    std::uint32_t GetFlags() override { return 0; }
};

CTestEffectContext* Counting(IVxEffectContext* context)
{
    return dynamic_cast<CTestEffectContext*>(context);
}

} // namespace

TEST(VxPositionerSlotsTest, ASlotRendersInsideItsWindowWhenItHasADescription)
{
    // Converting a double this large to a 64-bit integer is undefined in C++, so the last two
    // cases check that such offsets are dealt with before they become times.
    constexpr double huge = std::numeric_limits<double>::max();
    // For example, a clip starting at 50000 with offsets 200000 and 300000 has the window [250000,
    // 350000): a frame at 250000 renders and one at 350000 does not. With offsets 500000 and
    // 400000 on a clip [0, 1000000) the window is [500000, 1000000), so 900000 renders and 450000
    // does not.
    const struct {
        int slot;
        std::int64_t current, start, end;
        double startOffset, endOffset;
        bool hasDescription;
        bool active;
    } cases[] = {
        // The window is the clip's own without offsets; its end is not part of it.
        { 1, 0, 0, 1000000, 0, 0, true, true },
        { 1, 1000000, 0, 1000000, 0, 0, true, false },
        { 2, -1, 0, 1000000, 0, 0, true, false },
        // The offsets move the window's ends from the clip's start.
        { 2, 100000, 0, 1000000, 200000, 0, true, false },
        { 2, 250000, 50000, 1000000, 200000, 300000, true, true },
        { 2, 350000, 50000, 1000000, 200000, 300000, true, false },
        // An end offset that does not lie after the start offset leaves the clip's own end.
        { 1, 900000, 0, 1000000, 500000, 400000, true, true },
        { 1, 450000, 0, 1000000, 500000, 400000, true, false },
        // Slots 3 and 4 read their own window.
        { 3, 250000, 0, 1000000, 200000, 300000, true, true },
        { 4, 100000, 0, 1000000, 200000, 300000, true, false },
        // No description, no render, whatever the window.
        { 1, 0, 0, 1000000, 0, 0, false, false },
        { 4, 500000, 0, 1000000, 0, 0, false, false },
        // An end offset beyond any time holds every later frame.
        { 1, std::numeric_limits<std::int64_t>::max() - 1, 0, 1, 0, huge, true, true },
        { 1, 0, 0, 1, huge, 0, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " at " << c.current << " in [" << c.start << ", "
                                          << c.end << ") offsets " << c.startOffset << ", " << c.endOffset);
        // Fresh settings for each case, so a description or an offset set for one slot cannot leak
        // into the next case.
        const CVxComPtr<IVxEffectSettings> settings = PositionerSettings();
        settings->SetTimes(c.current, c.start, c.end);
        // Slots 1 and 2 share one pair of offsets, and slots 3 and 4 share the other.
        const bool firstWindow = c.slot <= 2;
        settings->SetFloatParam(firstWindow ? 2600 : 3600, c.startOffset);
        settings->SetFloatParam(firstWindow ? 2700 : 3700, c.endOffset);
        // Indexed by slot - 1: each slot has its own description file parameter even where the
        // window is shared.
        const std::int32_t fileParam[] = { 1900, 2300, 2900, 3300 };
        if (c.hasDescription)
            settings->SetStringParam(fileParam[c.slot - 1], "move.xml");
        EXPECT_EQ(VxPositionerSlotActive(settings.get(), c.slot, nullptr), c.active);
    }
}

TEST(VxPositionerSlotsTest, AnActiveSlotReportsItsDescriptionFolderAndKind)
{
    const CVxComPtr<IVxEffectSettings> settings = PositionerSettings();
    settings->SetStringParam(1700, "/res");
    settings->SetStringParam(3000, "<storyboard/>");
    settings->SetBooleanParam(3100, true);
    settings->SetStringParam(3200, "ignored");
    // Passing a source makes the check report what the slot would render; the other calls pass
    // null because they want the answer alone.
    SVxPositionerSlotSource source;
    // Unset times read as a frame at 0 of a clip [0, 1).
    ASSERT_TRUE(VxPositionerSlotActive(settings.get(), 3, &source));
    // Slot 3 was given its description as text, so the file stays empty and the text must arrive
    // unchanged.
    EXPECT_TRUE(source.file.isEmpty());
    EXPECT_EQ(source.text, CVxString("<storyboard/>"));
    EXPECT_EQ(source.folder, CVxString("/res"));
    EXPECT_TRUE(source.is3D);
    // Neither slot 3's description nor the string set at 3200 counts as a description for slot 4.
    EXPECT_FALSE(VxPositionerSlotActive(settings.get(), 4, nullptr));
}

TEST(VxPositionerSlotsTest, TheBackgroundImageCoversTheSceneAndPansAlongItsOverflow)
{
    // To cover a 1080 x 1920 scene the picture takes the larger of 1080 / 1920 and 1920 / 1080,
    // which is 1.77778. It is then 3413.33 wide, 2333.33 too many; half of that times the pan of
    // 0.5 gives the shift of -583.333. The height fits exactly, and its negated zero is written as
    // -0, which the text comparison includes.
    const CVxString tall = VxImageBackgroundDescription("wide.png", 1920, 1080, 1080, 1920, 0.5);
    EXPECT_EQ(tall,
        CVxString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<storyboard sceneWidth=\"1080\" sceneHeight=\"1920\">\n"
                  "    <track source=\"wide.png\" width=\"1920\" height=\"1080\" clipStart=\"0\" "
                  "clipDuration=\"1000\" repeat=\"true\">\n"
                  "        <effect name=\"transform\">\n"
                  "            <param name=\"scaleX\" value=\"1.77778\"/>\n"
                  "            <param name=\"scaleY\" value=\"1.77778\"/>\n"
                  "            <param name=\"transX\" value=\"-583.333\"/>\n"
                  "            <param name=\"transY\" value=\"-0\"/>\n"
                  "        </effect>\n"
                  "    </track>\n"
                  "</storyboard>\n"));
    // A file name is attribute text, and none of its characters is taken for a marker.
    const CVxString odd = VxImageBackgroundDescription("a\"&<%4%9.png", 10, 10, 10, 10, 0);
    // The percent signs must be escaped along with the XML characters, or %4 and %9 could be
    // replaced when the template is filled. The width straight after the name shows that the real
    // markers were still filled in.
    EXPECT_TRUE(odd.contains(CVxString("source=\"a&quot;&amp;&lt;&#37;4&#37;9.png\" width=\"10\"")));
}

TEST(VxPositionerSlotsTest, AFileThatIsNotAnImageGivesNoDescriptionAndIsNotCached)
{
    CVxGpuPositionerContext::SImageSize known;
    const SVxImageBackground missing = VxImageBackground(known, "/nonexistent/picture.png", 100, 100, 0);
    EXPECT_TRUE(missing.description.isEmpty());
    // A failed probe leaves the remembered path empty, so the failure is not mistaken for a known
    // size later on.
    EXPECT_TRUE(known.path.isEmpty());
    // A path whose size is known is not probed again.
    known = { "/nonexistent/known.png", 40, 20 };
    const SVxImageBackground cached = VxImageBackground(known, "/nonexistent/known.png", 20, 20, 0);
    // The description names the file without its directory, which is returned separately as the
    // folder.
    EXPECT_EQ(cached.description, VxImageBackgroundDescription("known.png", 40, 20, 20, 20, 0));
    EXPECT_EQ(cached.folder, CVxString("/nonexistent"));
}

// Two slots are used so that a change of kind in one can be shown to leave the other alone.
TEST(VxPositionerSlotsTest, ASlotKeepsItsStoryboardContextUntilItChangesKind)
{
    const CVxComPtr<CSlotContextDescriptor> descriptor(new CSlotContextDescriptor());
    const CVxComPtr<CVxGpuPositionerContext> context(new CVxGpuPositionerContext(descriptor.get()));
    IVxEffectContext* first = context->SlotContext(1, "storyboard");
    ASSERT_NE(Counting(first), nullptr);
    EXPECT_EQ(context->SlotContext(1, "storyboard"), first);
    // SlotContext hands out a pointer without a reference for the caller. This extra one keeps the
    // first context alive after its slot drops it, so its counters can still be read, and its
    // address cannot be reused by the new context.
    first->AddRef();
    const CVxComPtr<IVxEffectContext> kept(first);
    IVxEffectContext* other = context->SlotContext(2, "storyboard");
    IVxEffectContext* turned = context->SlotContext(1, "storyboard3d");
    ASSERT_NE(Counting(turned), nullptr);
    EXPECT_NE(turned, first);
    // Changing kind cleans up the replaced context at once, not when the positioner context is
    // cleaned up.
    EXPECT_EQ(Counting(first)->cleanups, 1);
    EXPECT_EQ(context->SlotContext(1, "storyboard3d"), turned);
    EXPECT_EQ(context->SlotContext(2, "storyboard"), other);

    // The positioner context's hooks reach every storyboard context, its release only once.
    context->Reset(nullptr, nullptr, nullptr);
    context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    context->Cleanup(nullptr, nullptr, nullptr);
    // The second call is deliberate: the counts of 1 below show that it does not reach the
    // storyboard contexts again.
    context->Cleanup(nullptr, nullptr, nullptr);
    // These pointers are still borrowed, so the loop relies on the positioner context holding its
    // slots' contexts after Cleanup.
    for (IVxEffectContext* slot : { turned, other }) {
        EXPECT_EQ(Counting(slot)->resets, 1);
        EXPECT_EQ(Counting(slot)->cacheReleases, 1);
        EXPECT_EQ(Counting(slot)->cleanups, 1);
    }
    // The replaced context is no longer in a slot, so the later hooks must miss it.
    EXPECT_EQ(Counting(first)->resets, 0);
    EXPECT_EQ(Counting(first)->cleanups, 1);
}

// A missing parent descriptor must give null instead of a crash; the second half checks both
// storyboard names against the real descriptor.
TEST(VxPositionerSlotsTest, ASlotWhoseStoryboardHasNoDescriptorGetsNoContext)
{
    const CVxComPtr<CVxGpuPositionerContext> orphan(new CVxGpuPositionerContext(nullptr));
    EXPECT_EQ(orphan->SlotContext(1, "storyboard"), nullptr);
    // The built-in positioner's own storyboard descriptors make contexts.
    IVxEffectDescriptor* descriptor = nullptr;
    // Fatal, because everything below needs the descriptor.
    ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("gpu_positioner", &descriptor), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> positioner(descriptor);
    const CVxComPtr<CVxGpuPositionerContext> context(new CVxGpuPositionerContext(positioner.get()));
    EXPECT_NE(context->SlotContext(1, "storyboard"), nullptr);
    EXPECT_NE(context->SlotContext(4, "storyboard3d"), nullptr);
}
