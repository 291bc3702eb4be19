/*
 * Takes effect contexts through their life: a description is loaded from a file or a string,
 * evaluated at a time, its filters are run with the context's own instance contexts, and Cleanup
 * gives everything back. File descriptions are shared through the table in m_parser, whose
 * UseCount and Size show who still holds one, while a string's description belongs to its context
 * alone. Several tests rewrite the file after the first load and then compare description
 * pointers, so a second read would show up as a different object. Recorded filter calls are static
 * state and are cleared by the tests that make them.
 */
#include "CVxStoryboardEffectContext.h"

#include "CVxFileInfo.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxStoryboardWipeEffectContext.h"
#include "StoryboardChainTest.h"
#include "StoryboardContextTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The clip covers the times 1000 to 3000, and transX grows from 0 to 400 over its 2000 units of
// local time, which is 0.2 a unit. The transform effect ends up in the item's transform, so only
// fastBlur and lut remain as filters, in that order.
const std::string kTrack
    = "<track source=\"a.png\" width=\"100\" height=\"50\" clipStart=\"1000\" clipDuration=\"2000\">"
      "<effect name=\"transform\"><animation paramName=\"transX\"><key time=\"0\" value=\"0\"/>"
      "<key time=\"2000\" value=\"400\"/></animation></effect>"
      "<effect name=\"fastBlur\"/><effect name=\"lut\"/></track>";

class CVxStoryboardEffectContextTest : public StoryboardChainTest {
protected:
    CVxComPtr<CVxStoryboardEffectContext> makeContext()
    {
        // The descriptor is read at the time of the call, so a test that wants another one must
        // replace m_descriptor before it makes its contexts.
        return CVxComPtr<CVxStoryboardEffectContext>(new CVxStoryboardEffectContext(m_descriptor.get()));
    }

    CVxComPtr<CSubEffectsDescriptor> m_descriptor = CSubEffectsDescriptor::create();
    StoryboardFiles m_files;
};

// A description file is read once however many uses of the effect show it, evaluated at any time,
// and a track's filters run as a chain through the instance contexts of the use that draws it.
TEST_F(CVxStoryboardEffectContextTest, OneFileIsReadOnceForTwoContextsEvaluatedAndItsFiltersRunAsAChain)
{
    // The manager has to exist before ApplyFilters is called on it below.
    makeManager();
    const CVxString path = m_files.write("look.xml", StoryboardDocument(kTrack));
    const CVxComPtr<CVxStoryboardEffectContext> first = makeContext();
    const CVxComPtr<CVxStoryboardEffectContext> second = makeContext();
    first->LoadStoryboardDescriptionFile(&m_parser, path);
    ASSERT_NE(first->description(), nullptr);
    // What the file says now is never read: the second context takes the table's description.
    m_files.write("look.xml", StoryboardDocument(""));
    second->LoadStoryboardDescriptionFile(&m_parser, path);
    EXPECT_EQ(second->description(), first->description());
    // Each context counts as one use, although the file was parsed once.
    EXPECT_EQ(m_parser.sharedDescriptions().UseCount(path), 2);
    EXPECT_EQ(first->descriptionSlot().descriptionFolder(), CVxFileInfo(path).path());

    // Local time is the time less clipStart, and transX is a fifth of it: 1500 gives 500 and 100,
    // 2999 gives 1999 and 399.8. The last row lies just before the clip's end at 3000.
    const struct {
        double time;
        double local;
        float transX;
    } frames[] = { { 1000, 0, 0 }, { 1500, 500, 100 }, { 2999, 1999, 399.8f } };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.time);
        std::vector<SVxStoryboardItemEntry> items;
        first->description()->Evaluate(frame.time, nullptr, 1, 1, first->exprVars(), items);
        ASSERT_EQ(items.size(), 1u);
        const CVxStoryboardTrackItem& item = *items[0].track;
        EXPECT_DOUBLE_EQ(item.localTime, frame.local);
        // The value is interpolated and stored as a float, so 399.8 is compared with a tolerance,
        // not exactly.
        EXPECT_NEAR(item.transform.dx(), frame.transX, 1e-3);
        ASSERT_EQ(item.filters.size(), 2u);

        const CVxComPtr<IVxVideoFrame> input = TestFrame(200, 100);
        CVxComPtr<IVxVideoFrame> out;
        // descriptionFolder() has no slash at its end, so one is added here; the recorded folder
        // must then equal this string exactly.
        const SVxStoryboardResourceFolder folder { first->descriptionSlot().descriptionFolder() + CVxChar('/'), false };
        m_manager->ApplyFilters(item.filters, first->instanceContexts(), item.localTime, 1, 2, folder, input.get(),
            item.rect, nullptr, &out);
        // This is a copy, so clearing the shared record at the end of the round leaves the checks
        // in between untouched.
        const std::vector<SRecordedFilterCall> calls = CRecordingFilter::Calls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[3].filter, "lut");
        // The two filters record four calls. The lut's call at index 3 must take as its input the
        // very frame that call 1 gave out, which proves that the filters are chained and do not
        // both start from the source frame.
        EXPECT_EQ(calls[3].input.get(), calls[1].output.get());
        EXPECT_EQ(out.get(), calls[3].output.get());
        EXPECT_EQ(calls[3].time, frame.local);
        EXPECT_EQ(calls[3].folder, folder.folder.toStdString());
        // Without this the next frame's calls would be added behind these four, and both the count
        // and the indexes would be wrong.
        CRecordingFilter::Calls().clear();
    }
    // The two uses keep their own state for the same elements.
    EXPECT_EQ(first->instanceContexts()->Size(), 2u);
    // Three frames have left the first context with two instance contexts, one for each filter, so
    // they are reused from frame to frame. The second context ran no filters and has made none.
    EXPECT_EQ(second->instanceContexts()->Size(), 0u);

    // The uses go from 2 to 1 and then to 0, and only the last Cleanup takes the description out
    // of the table.
    first->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_parser.sharedDescriptions().UseCount(path), 1);
    EXPECT_EQ(first->description(), nullptr);
    second->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_parser.sharedDescriptions().Size(), 0u);
    EXPECT_THAT(takeLog(), Not(HasSubstr("Invalid")));
}

// Text tracks run their effects through the manager as the track effect stage, with the instance
// contexts of the storyboard effect context they are drawn for.
TEST_F(CVxStoryboardEffectContextTest, TheTrackEffectStageRunsTheChainWithGeometryOfTheContextsElements)
{
    makeManager();
    m_resources->resizer = CRecordingEffect::Create("gpu_resizer", nullptr);
    // The blur reports a width of 220 for a frame 200 wide. Finding 220 on the final frame shows
    // that the new geometry was carried through the lut that follows.
    CRecordingFilter::Behaviours()["fastBlur"].outputPosition = SVxImagePosition { 220, 120, 0, 0 };
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    context->LoadStoryboardDescriptionString(&m_parser, CVxString::fromUtf8(StoryboardDocument(kTrack).c_str()));
    const auto& filters = context->description()->entries.at(0).track->filters;
    // These are plain pointers into the context's description, so the context must keep that
    // description loaded while the stage runs.
    const std::vector<CVxStoryboardParamSet*> effects { filters[0].get(), filters[1].get() };
    // The call goes through the interface, which is the way text tracks reach the manager.
    IVxTextTrackEffectStage& stage = *m_manager;
    const CVxComPtr<IVxVideoFrame> input = TestFrame(200, 100);
    CVxComPtr<IVxVideoFrame> out;
    stage.RunTrackEffects(effects, context.get(), 40, 1, 1, { CVxString("/p/"), false }, 8192, input.get(), &out);
    ASSERT_NE(out.get(), nullptr);
    SVxImagePosition position = {};
    out->GetImagePosition(&position);
    EXPECT_EQ(position.width, 220u);
    EXPECT_EQ(context->instanceContexts()->Size(), 2u);

    // Another kind of context has no instance contexts: the frame passes unchanged.
    const CVxComPtr<CTestEffectDescriptor> plain = CTestEffectDescriptor::create("plain", EffectShape(0));
    IVxEffectContext* made = nullptr;
    plain->CreateEffectContext(false, &made);
    const CVxComPtr<IVxEffectContext> other(made);
    stage.RunTrackEffects(effects, other.get(), 40, 1, 1, { CVxString("/p/"), false }, 8192, input.get(), &out);
    EXPECT_EQ(out.get(), input.get());
    CRecordingFilter::Calls().clear();
}

// Covers the switches between file and string. The use count of the path goes from 2 to 1 when one
// context turns to a string, and back to 2 when it returns to the file.
TEST_F(CVxStoryboardEffectContextTest, LoadingWhatIsShownReadsNothingAndSwitchingGivesTheOldOneBack)
{
    const CVxString path = m_files.write("a.xml", StoryboardDocument(kTrack));
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    // This context holds the file throughout. Without its use, the switch to a string would drop
    // the table's entry, and the return to the file would read the rewritten document instead of
    // finding the shared one.
    const CVxComPtr<CVxStoryboardEffectContext> other = makeContext();
    context->LoadStoryboardDescriptionFile(&m_parser, path);
    other->LoadStoryboardDescriptionFile(&m_parser, path);
    CVxStoryboardDescription* shared = context->description();
    m_files.write("a.xml", StoryboardDocument(""));
    // The path is the one already shown, so the load changes nothing; a real read would now find a
    // storyboard without tracks.
    context->LoadStoryboardDescriptionFile(&m_parser, path);
    EXPECT_EQ(context->description(), shared);

    const CVxString text = CVxString::fromUtf8(StoryboardDocument(kTrack).c_str());
    context->LoadStoryboardDescriptionString(&m_parser, text);
    CVxStoryboardDescription* owned = context->description();
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, shared);
    // The string's description is not entered in the table, and the file's use was given back on
    // the switch.
    EXPECT_EQ(m_parser.sharedDescriptions().UseCount(path), 1);
    // The same text again must keep the same object, so pointers handed out from it stay valid.
    context->LoadStoryboardDescriptionString(&m_parser, text);
    EXPECT_EQ(context->description(), owned);
    // Back to the file: a hit, since the other context still shows it.
    context->LoadStoryboardDescriptionFile(&m_parser, path);
    EXPECT_EQ(context->description(), shared);
    EXPECT_EQ(m_parser.sharedDescriptions().UseCount(path), 2);
    EXPECT_TRUE(context->descriptionSlot().descriptionText().isEmpty());

    // A string without a storyboard is remembered and shows nothing.
    const CVxString none = CVxString::fromUtf8("<other/>");
    context->LoadStoryboardDescriptionString(&m_parser, none);
    EXPECT_EQ(context->description(), nullptr);
    EXPECT_EQ(context->descriptionSlot().descriptionText(), none);

    // Finish in string mode deletes the own description; in file mode it gives one use back.
    context->LoadStoryboardDescriptionString(&m_parser, text);
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(context->description(), nullptr);
    // Cleanup also ends string mode, whichever kind of description was shown before.
    EXPECT_TRUE(context->descriptionSlot().fileMode());
    other->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_parser.sharedDescriptions().Size(), 0u);
}

// A failed load is not remembered by this context, so the second round of each loop must log
// again. takeLog() empties the log as it reads it, so a message from the first round cannot
// satisfy the second.
TEST_F(CVxStoryboardEffectContextTest, FilesThatCannotBeShownAreReportedOnEveryLoad)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    const CVxString missing = m_files.path("missing.xml");
    for (int load = 0; load < 2; ++load) {
        context->LoadStoryboardDescriptionFile(&m_parser, missing);
        EXPECT_THAT(takeLog(), HasSubstr("doesn't exists!"));
    }
    // This is well-formed XML with a storyboard element in it, but the element is not the root,
    // and that makes the file invalid.
    const CVxString other = m_files.write("other.xml", "<root><storyboard sceneWidth=\"1\"/></root>");
    for (int load = 0; load < 2; ++load) {
        context->LoadStoryboardDescriptionFile(&m_parser, other);
        EXPECT_THAT(takeLog(), HasSubstr("Invalid storyboard description file " + other.toStdString()));
    }
    EXPECT_EQ(context->description(), nullptr);
    EXPECT_EQ(m_parser.sharedDescriptions().Size(), 0u);

    // The wipe context keeps such a path, and so does not read it again.
    CVxComPtr<CVxStoryboardWipeEffectContext> wipe(new CVxStoryboardWipeEffectContext(m_descriptor.get()));
    wipe->LoadStoryboardWipeDescriptionFile(&m_parser, other);
    EXPECT_THAT(takeLog(), HasSubstr("Try to add a null object!"));
    wipe->LoadStoryboardWipeDescriptionFile(&m_parser, other);
    EXPECT_TRUE(takeLog().empty());
    // The instance contexts are there even though no description could be loaded.
    EXPECT_NE(wipe->instanceContexts(), nullptr);
    EXPECT_EQ(wipe->descriptionSlot().descriptionPath(), other);
}

// Values set from outside land in one store, and rendering reads a copy of it that
// SnapshotNamedValues takes. A value set after the snapshot therefore does not change the frame in
// progress.
TEST_F(CVxStoryboardEffectContextTest, NamedValuesAreSetFromOutsideAndCopiedForTheFrame)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    void* found = nullptr;
    ASSERT_EQ(context->QueryInterface(IID_IVxStoryboardEffectContext, &found), VxResultSuccess);
    const CVxComPtr<IVxStoryboardEffectContext> values(static_cast<IVxStoryboardEffectContext*>(found));
    EXPECT_EQ(context->QueryInterface(IID_IVxStoryboardEffectContext, nullptr), VxResultNullPointer);
    // An empty name is ignored: reading it back gives 0, and the snapshot below holds only
    // "speed".
    values->SetNamedValue(CVxString(), 4);
    values->SetNamedValue(CVxString("speed"), 2.5);
    values->SetNamedValue(CVxString("speed"), 3.5);
    EXPECT_EQ(values->GetNamedValue(CVxString("speed")), 3.5);
    EXPECT_EQ(values->GetNamedValue(CVxString("absent")), 0);
    EXPECT_EQ(values->GetNamedValue(CVxString()), 0);
    // Nothing reaches the render side before the first snapshot, although "speed" has already been
    // set twice.
    EXPECT_TRUE(context->renderValues().empty());
    context->SnapshotNamedValues();
    EXPECT_EQ(context->renderValues().size(), 1u);
    EXPECT_EQ(context->renderValues().at(CVxString("speed")), 3.5);
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_TRUE(context->renderValues().empty());

    EXPECT_EQ(CVxStoryboardEffectContext::FromEffectContext(context.get()).get(), context.get());
    const CVxComPtr<CTestEffectDescriptor> plain = CTestEffectDescriptor::create("plain", EffectShape(0));
    IVxEffectContext* made = nullptr;
    plain->CreateEffectContext(false, &made);
    const CVxComPtr<IVxEffectContext> other(made);
    // A context of another effect gives null, so callers can tell the two kinds apart by the
    // result.
    EXPECT_EQ(CVxStoryboardEffectContext::FromEffectContext(other.get()).get(), nullptr);
}

TEST_F(CVxStoryboardEffectContextTest, ExpressionVariablesAreCopiedFromTheSettings)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    CVxRefPtr<CVxExpressionVarCtx> source(new CVxExpressionVarCtx);
    source->variables()[CVxByteArray("level")] = CVxVariant(7.0);
    // The context fills variables of its own from the source; a null source empties them and does
    // not leave the old values standing.
    context->UpdateExpressionVars(source.get());
    EXPECT_EQ(context->exprVars()->variables()[CVxByteArray("level")].toDouble(), 7.0);
    context->UpdateExpressionVars(nullptr);
    EXPECT_TRUE(context->exprVars()->variables().empty());
}

// The handlers reach the effect contexts of the filters' wrapped effects.
TEST_F(CVxStoryboardEffectContextTest, NotifyFlushAndFinishReachTheFiltersEffectContexts)
{
    const CVxComPtr<CTestEffectDescriptor> blur
        = CTestEffectDescriptor::create("fast blur", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext));
    // The wrapped blur has to be in the descriptor before the context is made, since makeContext()
    // passes on the one that is current.
    m_descriptor = CSubEffectsDescriptor::create(blur.get());
    const CVxComPtr<CVxStoryboardEffectContext> context = makeContext();
    context->LoadStoryboardDescriptionString(&m_parser, CVxString::fromUtf8(StoryboardDocument(kTrack).c_str()));
    std::vector<SVxStoryboardItemEntry> items;
    context->description()->Evaluate(1500, nullptr, 1, 1, nullptr, items);
    // No filter has run in this test, so this request is what creates the instance context and the
    // blur's effect context in it. Without it the handlers below would have nothing to reach.
    CVxStoryboardEffectInstanceContext* instance
        = context->instanceContexts()->GetInstanceContext(items[0].track->filters[0]);
    ASSERT_NE(instance, nullptr);
    auto* blurContext = static_cast<CTestEffectContext*>(instance->effectContext());
    ASSERT_NE(blurContext, nullptr);
    // The element is called "fastBlur", but the effect behind it is asked for as "fast blur".
    EXPECT_EQ(m_descriptor->names.at(0), CVxByteArray("fast blur"));

    context->Reset(nullptr, nullptr, nullptr);
    context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    EXPECT_EQ(blurContext->resets, 1);
    EXPECT_EQ(blurContext->cacheReleases, 1);
    // Cleanup lets go of the instance contexts, and blurContext is a plain pointer. This reference
    // keeps its object alive so that the cleanup count can still be read afterwards.
    const CVxComPtr<IVxEffectContext> held = instance->GetEffectContext();
    context->Cleanup(nullptr, nullptr, nullptr);
    // A second Cleanup must do nothing: the count checked below stays at 1.
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(blurContext->cleanups, 1);
    EXPECT_EQ(context->instanceContexts(), nullptr);
}

TEST_F(CVxStoryboardEffectContextTest, TheWipeContextMakesItsTwoSubContextsAndPassesTheHandlersOn)
{
    CVxComPtr<CVxStoryboardWipeEffectContext> wipe(new CVxStoryboardWipeEffectContext(m_descriptor.get()));
    // The flag is set before the sub contexts are made, because they take it over when they are
    // created.
    wipe->SetCreationFlag(true);
    const CVxComPtr<CTestEffectDescriptor> sides = CTestEffectDescriptor::create("storyboard", EffectShape(0));
    wipe->EnsureSubContexts(sides.get());
    ASSERT_NE(wipe->firstSubContext(), nullptr);
    ASSERT_NE(wipe->secondSubContext(), nullptr);
    IVxEffectContext* first = wipe->firstSubContext();
    // A second call keeps the existing pair, so whatever state the sides have gathered is not
    // lost.
    wipe->EnsureSubContexts(sides.get());
    EXPECT_EQ(wipe->firstSubContext(), first);
    EXPECT_TRUE(first->GetCreationFlag());
    wipe->LoadStoryboardWipeDescriptionString(&m_parser,
        CVxString::fromUtf8(StoryboardDocument("<wipeSrcTrack><effect name=\"transform\"/></wipeSrcTrack>").c_str()));
    ASSERT_NE(wipe->description(), nullptr);
    EXPECT_TRUE(wipe->description()->hasWipeSource);
    wipe->Reset(nullptr, nullptr, nullptr);
    wipe->Cleanup(nullptr, nullptr, nullptr);
    // Cleanup drops the description but keeps both sub contexts, each of which got every handler
    // once. The casts hold because the test descriptor made both sides.
    for (IVxEffectContext* side : { wipe->firstSubContext(), wipe->secondSubContext() }) {
        EXPECT_EQ(static_cast<CTestEffectContext*>(side)->resets, 1);
        EXPECT_EQ(static_cast<CTestEffectContext*>(side)->cleanups, 1);
    }
    EXPECT_EQ(wipe->description(), nullptr);
}

} // namespace
