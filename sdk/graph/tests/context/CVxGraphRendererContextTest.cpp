/*
 * Runs contexts of the "graph renderer" effect through loads from files and strings and checks
 * which graph they hold, what they report as changed and what they log. Contexts come from the
 * built-in descriptor, while the renderer data passed to each load owns the cache of graphs read
 * from files. A context that has loaded a file holds one use of its graph there, and gives it up
 * by loading something else, by Cleanup or ReleaseGraph, or by its own end. The tests follow these
 * uses by asking the cache whether it still knows the path.
 */
#include "CVxGraphRendererContext.h"
#include "CVxGraphParamSet.h"
#include "GraphDescriptionFile.h"
#include "IVxEffectDescriptor.h"
#include "LoggerTest.h"
#include "VxBuiltinEffects.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One input blurred once: the smallest valid graph with an effect, for tests where the effect
// itself does not matter.
constexpr char kContextBlurGraph[] = R"(<graph defaultOutputNodePin="blur"><nodeTable>
<sourceNode id="in" source=":1"/><effectNode id="blur" effectName="gaussianBlur"/></nodeTable>
<connectionTable><connection srcNodePin="in" dstNodePin="blur"/></connectionTable></graph>)";
// The same shape as the blur graph, but with an effect whose descriptor the graph renderer's own
// descriptor can hand out as a sub-effect.
constexpr char kContextSegmentationGraph[] = R"(<graph defaultOutputNodePin="cut"><nodeTable>
<sourceNode id="in" source=":1"/><effectNode id="cut" effectName="segmentation"/></nodeTable>
<connectionTable><connection srcNodePin="in" dstNodePin="cut"/></connectionTable></graph>)";

class CVxGraphRendererContextTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("graph renderer", &made), VxResultSuccess);
        m_descriptor = CVxComPtr<IVxEffectDescriptor>(made);
    }

    // A context as the descriptor makes it for the engine.
    CVxComPtr<CVxGraphRendererContext> NewContext(bool creationFlag = false)
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(m_descriptor->CreateEffectContext(creationFlag, &made), VxResultSuccess);
        CVxComPtr<IVxEffectContext> context(made);
        auto* graphContext = dynamic_cast<CVxGraphRendererContext*>(context.get());
        // The cast pointer only borrows from the local "context", which lets go at the return, so
        // the result needs a reference of its own.
        return graphContext ? VxComRetain(graphContext) : nullptr;
    }

    CVxString Write(const char* name, const char* text) { return WriteGraphDescriptionFile(m_folder, name, text); }

    // Whether the cache still holds the path's graph, without keeping a use.
    bool Cached(CVxGraphRendererData* data, const CVxString& path)
    {
        // Acquire itself counts as a use. Unless it were given back here, asking would keep the
        // graph cached, and the later checks for an empty cache would fail. After the release the
        // pointer serves only as a truth value.
        CVxGraph* graph = data->descriptionCache()->Acquire(path);
        if (graph)
            data->descriptionCache()->Release(graph);
        return graph;
    }

    QTemporaryDir m_folder;
    CVxComPtr<IVxEffectDescriptor> m_descriptor;
    // Plays the renderer: contexts given this same data share its description cache.
    CVxRefPtr<CVxGraphRendererData> m_data { new CVxGraphRendererData };
};

// The uses of the file's graph run 1, 2 with the two loads, back to 1 when the first context turns
// to a string, and to 0 at the second one's Cleanup. Only then does the cache lose the path.
TEST_F(CVxGraphRendererContextTest, ContextsShareAFileGraphUntilTheLastLetsGo)
{
    const CVxString path = Write("shared.xml", kContextBlurGraph);
    const auto first = NewContext();
    const auto second = NewContext();
    ASSERT_TRUE(first && second);
    bool changed = false;
    first->LoadFromFile(m_data.get(), path, &changed);
    EXPECT_TRUE(changed);
    // The flag speaks of this context's graph and not of the cache: the second context reports a
    // change although the file was already loaded for the first.
    second->LoadFromFile(m_data.get(), path, &changed);
    EXPECT_TRUE(changed);
    ASSERT_NE(first->graph(), nullptr);
    EXPECT_EQ(second->graph(), first->graph());
    EXPECT_FALSE(first->graphFromString());
    // File names inside a graph are resolved against the folder of its description file, so a
    // graph from a string, further down, has an empty resource folder.
    EXPECT_EQ(first->resourceDir().toStdString(), m_folder.path().toStdString());
    // An unchanged request keeps everything.
    CVxGraphEffectInstanceContextSet* contexts = first->instanceContexts();
    ASSERT_NE(contexts, nullptr);
    first->LoadFromFile(m_data.get(), path, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(first->instanceContexts(), contexts);

    // The first string after the file drops the file's use; the graph of the string is its own.
    first->LoadFromString(m_data.get(), CVxString(kContextBlurGraph), &changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(first->graphFromString());
    EXPECT_NE(first->graph(), second->graph());
    EXPECT_TRUE(first->resourceDir().isEmpty());
    // The same text once more counts as an unchanged request, just as the same path does for a
    // file.
    first->LoadFromString(m_data.get(), CVxString(kContextBlurGraph), &changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Cached(m_data.get(), path));

    // The clean-up the engine runs before the last release gives the graph back, once.
    second->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(second->graph(), nullptr);
    EXPECT_FALSE(Cached(m_data.get(), path));
    // The first context holds a graph of a string by now, which the cache never had. Releasing it
    // must also clear the mark that the graph came from a string.
    first->ReleaseGraph();
    EXPECT_EQ(first->graph(), nullptr);
    EXPECT_FALSE(first->graphFromString());
}

// A failed load must not be remembered as the current request. If it were, the second attempt with
// the same text would count as unchanged and stay silent.
TEST_F(CVxGraphRendererContextTest, FailedLoadsAreTriedAndReportedAgainAtEveryCall)
{
    const auto context = NewContext();
    ASSERT_TRUE(context);
    const CVxString missing = CVxString::fromUtf8(m_folder.filePath("missing.xml").toUtf8().constData());
    const CVxString invalid = Write("invalid.xml", "<graph defaultOutputNodePin=\"x\"/>");
    // The messages for files are matched only in part, because the reason after "due to" comes
    // from the system. The invalid file names an output pin that no node has; of the two strings,
    // one is well formed but empty and the other is never closed.
    const struct {
        bool file;
        CVxString text;
        std::string message;
    } loads[] = {
        { true, missing, "Failed to open graph description file " + missing.toStdString() + " due to " },
        { true, invalid, "Invalid graph description file " + invalid.toStdString() },
        { false, CVxString("<graph/>"), "Invalid graph description string." },
        { false, CVxString("<graph>"), "Invalid graph description string." },
    };
    for (const auto& load : loads) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Starts as false at each attempt, so a true value can only come from this load.
            bool changed = false;
            const std::string log = debugOutputOf([&] {
                if (load.file)
                    context->LoadFromFile(m_data.get(), load.text, &changed);
                else
                    context->LoadFromString(m_data.get(), load.text, &changed);
            });
            EXPECT_NE(log.find(load.message), std::string::npos) << log;
            EXPECT_TRUE(changed) << load.message;
            EXPECT_EQ(context->graph(), nullptr);
        }
    }
    // A good file after the failures loads; a name without a folder has the current folder.
    const QString current = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back right after the load,
    // before an ASSERT can leave the test.
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    Write("graph.xml", kContextBlurGraph);
    context->LoadFromFile(m_data.get(), CVxString("graph.xml"), nullptr);
    QDir::setCurrent(current);
    ASSERT_NE(context->graph(), nullptr);
    EXPECT_EQ(context->resourceDir().toStdString(), ".");
    context->ReleaseGraph();
}

// The creation flag and the descriptors must reach the nodes: the flag given to the renderer's
// context shows up in the node's effect context, which is made by the descriptor's own sub-effect.
TEST_F(CVxGraphRendererContextTest, NodeContextsComeFromTheDescriptorsSubEffects)
{
    const auto context = NewContext(true);
    ASSERT_TRUE(context);
    context->LoadFromString(m_data.get(), CVxString(kContextSegmentationGraph), nullptr);
    ASSERT_NE(context->graph(), nullptr);
    CVxGraphParamSet* node = context->graph()->effectNodes()[0]->paramSet();
    CVxGraphEffectInstanceContext* nodeContext = context->instanceContexts()->GetOrCreateContext(node);
    ASSERT_NE(nodeContext, nullptr);
    IVxEffectContext* effectContext = nodeContext->effectContext();
    ASSERT_NE(effectContext, nullptr);
    EXPECT_TRUE(effectContext->GetCreationFlag());
    IVxEffectDescriptor* made = nullptr;
    effectContext->GetEffectDescriptor(&made);
    const CVxComPtr<IVxEffectDescriptor> used(made);
    // "made" is used for both queries, so the first result had to go into its owner before being
    // overwritten here.
    m_descriptor->GetSubEffectDescriptor("segmentation", &made);
    const CVxComPtr<IVxEffectDescriptor> subEffect(made);
    ASSERT_NE(subEffect.get(), nullptr);
    // Compares addresses: the node uses the very object that the descriptor hands out, not another
    // descriptor of the same effect.
    EXPECT_EQ(used.get(), subEffect.get());
    // A reload makes the node contexts anew.
    context->LoadFromString(m_data.get(), CVxString(kContextBlurGraph), nullptr);
    // The node and its context taken above belong to the graph just replaced, so nothing from here
    // on touches them.
    ASSERT_NE(context->instanceContexts(), nullptr);
    context->ReleaseGraph();
    EXPECT_EQ(context->instanceContexts(), nullptr);
}

// The context's use of the graph has to keep alive what the graph needs, even when the renderer
// data it was loaded through has no other holder.
TEST_F(CVxGraphRendererContextTest, AGraphOutlivesTheRendererThatLoadedIt)
{
    const CVxString path = Write("kept.xml", kContextBlurGraph);
    auto context = NewContext();
    ASSERT_TRUE(context);
    CVxRefPtr<CVxGraphRendererData> renderer { new CVxGraphRendererData };
    context->LoadFromFile(renderer.get(), path, nullptr);
    // Drops the test's only reference to the first renderer's data.
    renderer.reset();
    ASSERT_NE(context->graph(), nullptr);
    EXPECT_EQ(context->graph()->effectNodes()[0]->paramSet()->EffectName().toStdString(), "gaussianBlur");
    // The same path through another renderer keeps the graph where it was loaded.
    bool changed = true;
    context->LoadFromFile(m_data.get(), path, &changed);
    EXPECT_FALSE(changed);
    // The second renderer's cache was never asked to load the path, since the context saw it as
    // unchanged.
    EXPECT_FALSE(Cached(m_data.get(), path));
    // A graph still held when the context goes is given back, so the first renderer's cache ends
    // empty, without its report of graphs left behind.
    EXPECT_EQ(debugOutputOf([&] { context.reset(); }), "");
}

TEST_F(CVxGraphRendererContextTest, TheSegmentationSourceIsSetThroughTheRendererInterface)
{
    const auto context = NewContext();
    ASSERT_TRUE(context);
    // Both names stand for one interface id, so a caller asking by either gets the same interface.
    EXPECT_TRUE(VxIsEqualIID(IID_IVxGraphRendererContext, IID_IVxGraphRendererDetectionData));
    IVxGraphRendererContext* consumer = nullptr;
    ASSERT_EQ(
        context->QueryInterface(IID_IVxGraphRendererContext, reinterpret_cast<void**>(&consumer)), VxResultSuccess);
    const CVxComPtr<IVxGraphRendererContext> held(consumer);
    EXPECT_EQ(context->QueryInterface(IID_IVxGraphRendererContext, nullptr), VxResultNullPointer);
    EXPECT_EQ(context->GetSegmentationSource().get(), nullptr);

    const auto sourceContext = NewContext();
    // Any COM object can be the source, as the setter takes IUnknown; another context serves here.
    // The pointer is kept because the same address is expected back.
    IUnknown* source = static_cast<IVxEffectContext*>(sourceContext.get());
    consumer->SetDetectionData(source);
    EXPECT_EQ(context->GetSegmentationSource().get(), source);
    consumer->SetDetectionData(nullptr);
    EXPECT_EQ(context->GetSegmentationSource().get(), nullptr);
}

// Whichever thread comes first, both contexts must end up with one graph and with one use each.
// The releases at the end prove the count: the path stays cached after the first and is gone after
// the second.
TEST_F(CVxGraphRendererContextTest, ContextsOfOneRendererLoadOneFileFromTwoThreads)
{
    const CVxString path = Write("threads.xml", kContextBlurGraph);
    const auto first = NewContext();
    const auto second = NewContext();
    ASSERT_TRUE(first && second);
    std::atomic<int> ready { 0 };
    debugOutputOf([&] {
        auto load = [&](CVxGraphRendererContext* context) {
            ++ready;
            // Each thread waits until the other has started too, so that the two loads overlap as
            // far as possible.
            while (ready < 2)
                std::this_thread::yield();
            context->LoadFromFile(m_data.get(), path, nullptr);
        };
        std::thread one(load, first.get());
        std::thread two(load, second.get());
        one.join();
        two.join();
    });
    ASSERT_NE(first->graph(), nullptr);
    EXPECT_EQ(first->graph(), second->graph());
    first->ReleaseGraph();
    EXPECT_TRUE(Cached(m_data.get(), path));
    second->ReleaseGraph();
    EXPECT_FALSE(Cached(m_data.get(), path));
}

} // namespace
