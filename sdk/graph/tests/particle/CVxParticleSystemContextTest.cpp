// The particle context: descriptions shared by path or owned as text, the controls by emitter name,
// the position keys and the child systems, also with callers on several threads.
#include "CVxParticleSystemContext.h"
#include "IVxEffectDescriptor.h"
#include "ParticleTest.h"
#include "VxBuiltinEffects.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Context = CVxComPtr<CVxParticleSystemContext>;

// Contexts are made through the built-in "particle" descriptor instead of by a direct constructor
// call. Every test has its own cache and temporary folder, so no description carries over from one
// test to another.
class CVxParticleSystemContextTest : public ParticleTest {
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("particle", &made), VxResultSuccess);
        descriptor.reset(made);
        ASSERT_TRUE(folder.isValid());
    }

    // The factory returns the general effect interface, and the cast reaches the particle-specific
    // methods the tests need. The smart pointer then holds the context until the test ends.
    Context NewContext()
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(descriptor->CreateEffectContext(false, &made), VxResultSuccess);
        auto* context = dynamic_cast<CVxParticleSystemContext*>(made);
        EXPECT_NE(context, nullptr);
        return Context(context);
    }

    // The file object is destroyed on return, which flushes and closes the file before a context
    // tries to read it.
    CVxString Write(const char* name, const std::string& text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return CVxString(path.toUtf8().constData());
    }

    // Builds a document with one emitter for each name in a comma-separated list.
    static std::string Emitters(const std::string& names)
    {
        std::string emitters;
        std::size_t start = 0;
        while (start < names.size()) {
            // find returns npos for the last name, and min turns that into the length of the text.
            // For "one,two" the cuts are 0 to 3 and 4 to 7, after which start is 8 and the loop
            // ends.
            const std::size_t end = std::min(names.find(',', start), names.size());
            emitters += "<emitter name=\"" + names.substr(start, end - start) + "\" source=\"a.png\"/>";
            start = end + 1;
        }
        return System(emitters);
    }

    // Keeps the order of the emitters, so the comparisons check the order in the document as well
    // as the names.
    static std::vector<std::string> EmitterNames(const CVxParticleSystemContext& context)
    {
        std::vector<std::string> names;
        for (const auto& emitter : context.emitters())
            names.push_back(emitter->description()->name.toStdString());
        return names;
    }

    CVxComPtr<IVxEffectDescriptor> descriptor;
    std::shared_ptr<SVxParticleSystemDesc::Cache> cache = std::make_shared<SVxParticleSystemDesc::Cache>();
    QTemporaryDir folder;
};

TEST_F(CVxParticleSystemContextTest, AFileIsParsedOnceAndSharedUntilItsLastContextLetsGo)
{
    const CVxString a = Write("a.xml", Emitters("one,two"));
    const CVxString b = Write("b.xml", Emitters("three"));
    const Context first = NewContext();
    const Context second = NewContext();
    first->LoadFromFile(cache, a);
    second->LoadFromFile(cache, a);
    ASSERT_NE(first->description(), nullptr);
    // Equal pointers show that the second load found the first one's description in the cache
    // instead of parsing the file again.
    EXPECT_EQ(first->description(), second->description());
    EXPECT_EQ(EmitterNames(*second), (std::vector<std::string> { "one", "two" }));
    EXPECT_TRUE(first->loadedFromFile());
    EXPECT_EQ(first->descriptionFolder().toStdString(), folder.path().toStdString());

    // The same path again keeps the emitters; another path rebuilds them.
    const CVxParticleEmitter* kept = first->emitters()[0].get();
    first->LoadFromFile(cache, a);
    EXPECT_EQ(first->emitters()[0].get(), kept);
    first->LoadFromFile(cache, b);
    EXPECT_EQ(EmitterNames(*first), std::vector<std::string> { "three" });
    // acquire counts as one more user of the description, so it has to be paired with put. Without
    // the put, the entry for a would stay in the cache and the null check below would fail.
    SVxParticleSystemDesc* stillShared = cache->acquire(a);
    EXPECT_EQ(stillShared, second->description()) << "the second context still holds a";
    cache->put(stillShared);
    // The first context already moved to b, so this load gives up the last use of a and its entry
    // goes away.
    second->LoadFromFile(cache, b);
    EXPECT_EQ(cache->acquire(a), nullptr) << "the last user of a let it go";

    // Text replaces the file and releases it; back to the file acquires it again.
    second->LoadFromString(cache, CVxString(Emitters("four").c_str()));
    EXPECT_FALSE(second->loadedFromFile());
    EXPECT_EQ(EmitterNames(*second), std::vector<std::string> { "four" });
    EXPECT_EQ(second->descriptionFolder().toStdString(), "");
    second->LoadFromFile(cache, b);
    EXPECT_EQ(second->description(), first->description());
    // Both contexts use b at this point, and its entry disappears after the two cleanups. The
    // cache does not keep descriptions for later on its own.
    first->Cleanup(nullptr, nullptr, nullptr);
    second->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(cache->acquire(b), nullptr);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxParticleSystemContextTest, UnreadableFilesLeaveNoEmittersAndSayWhy)
{
    const Context context = NewContext();
    const CVxString missing(folder.filePath("missing.xml").toUtf8().constData());
    // The path of a missing file is not remembered as loaded, so each attempt looks again. A file
    // that turns up later can thus be picked up by the same call.
    for (int attempt = 0; attempt < 2; ++attempt)
        context->LoadFromFile(cache, missing);
    EXPECT_TRUE(context->emitters().empty());
    const std::string message = "Description file " + missing.toStdString() + " doesn't exists!\n";
    EXPECT_EQ(TakeLogged(), message + message) << "a missing file is tried again every time";

    // This file can be opened but has no particle system at its root. Unlike the missing one, it
    // counts as handled, and the second load with the same path does nothing.
    const CVxString other = Write("other.xml", "<scene><emitter/></scene>");
    context->LoadFromFile(cache, other);
    context->LoadFromFile(cache, other);
    EXPECT_EQ(context->description(), nullptr);
    EXPECT_EQ(TakeLogged(), "Try to add a null object!\n") << "the path is kept, so it is read once";

    // Back from a file that could not be read to one loaded before: it is loaded again.
    const CVxString good = Write("good.xml", Emitters("one"));
    context->LoadFromFile(cache, good);
    // A failed load still clears the emitters of the good file. The following load of good.xml
    // must not be taken for a repeat of the current path, or the context would stay empty.
    context->LoadFromFile(cache, missing);
    EXPECT_TRUE(context->emitters().empty());
    context->LoadFromFile(cache, good);
    EXPECT_EQ(EmitterNames(*context), std::vector<std::string> { "one" });
    EXPECT_EQ(TakeLogged(), message);

    // Text without a particle system is kept too and gives no emitters.
    context->LoadFromString(cache, CVxString("<nothing/>"));
    EXPECT_EQ(context->description(), nullptr);
    // Text without a particle system gives no message, in contrast to the file with the wrong root
    // above.
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxParticleSystemContextTest, OrientationEmittersStartPausedFromTheNextCommit)
{
    const Context context = NewContext();
    // The suffix has to end the name: "d_90x" contains _90 but goes on after it, so that emitter
    // runs like the plain "e".
    context->LoadFromString(cache, CVxString(Emitters("a_90,b_180,c_270,d_90x,e").c_str()));
    EXPECT_FALSE(context->IsEmitterPaused(CVxString("a_90"))) << "not before the commit";
    context->CommitSettings();
    for (const char* paused : { "a_90", "b_180", "c_270" })
        EXPECT_TRUE(context->IsEmitterPaused(CVxString(paused))) << paused;
    for (const char* running : { "d_90x", "e" })
        EXPECT_FALSE(context->IsEmitterPaused(CVxString(running))) << running;
    // The setters store values that take effect with the next commit. Until then the emitter reads
    // as paused and the scale as 1, and this is what the following checks pin before
    // CommitSettings is called.
    context->SetEmitterEnabled(CVxString("a_90"), true);
    context->SetEmitterRateScale(CVxString("e"), 2.5f);
    context->SetEmitterSizeScale(CVxString("e"), 0.5f);
    EXPECT_TRUE(context->IsEmitterPaused(CVxString("a_90")));
    EXPECT_EQ(context->EmitterRateScale(CVxString("e")), 1.0f);
    context->CommitSettings();
    EXPECT_FALSE(context->IsEmitterPaused(CVxString("a_90")));
    EXPECT_EQ(context->EmitterRateScale(CVxString("e")), 2.5f);
    EXPECT_EQ(context->EmitterSizeScale(CVxString("e")), 0.5f);
    // A name that had no scale set reads as 1, so callers can multiply without asking whether a
    // value exists.
    EXPECT_EQ(context->EmitterSizeScale(CVxString("a_90")), 1.0f);
}

TEST_F(CVxParticleSystemContextTest, PositionKeysInterpolateAndALaterKeyReplacesTheTail)
{
    const Context context = NewContext();
    const CVxString name("e");
    const float p0[2] = { 0, 0 };
    const float p1[2] = { 20, 10 };
    const float p9[2] = { 9, 9 };
    for (float time : { 1.0f, 2.0f, 3.0f })
        context->AddEmitterPositionKey(name, time, p9);
    // A key at time 2 removes the old keys at 2 and 3 before it is added. What remains is the key
    // at 1 with (9, 9) and the new one at 2 with (20, 10).
    context->AddEmitterPositionKey(name, 2, p1);
    IVxParticleSystemEffectContext::EmitterPositionKeys keys;
    context->GetEmitterPositionKeys(&keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[name], (IVxParticleSystemEffectContext::PositionKeys { { 1.0f, { 9, 9 } }, { 2.0f, { 20, 10 } } }));

    // A key at time 1 clears everything from 1 on, so the list starts over with (0, 0). Together
    // with the next call it leaves two keys, at 1 and 3.
    context->AddEmitterPositionKey(name, 1, p0);
    context->AddEmitterPositionKey(name, 3, p1);
    struct SCase {
        float time, x, y, vx, vy;
    };
    // Between the keys the velocity is (20 - 0) / (3 - 1) = 10 and 10 / 2 = 5 units a second, so
    // at time 2 the position is (10, 5). Before the first and after the last key the position
    // holds and the velocity is 0. Both end times, 1 and 3, still report the velocity of the
    // segment.
    for (const SCase& c : { SCase { 0.5f, 0, 0, 0, 0 }, SCase { 1, 0, 0, 10, 5 }, SCase { 2, 10, 5, 10, 5 },
             SCase { 3, 20, 10, 10, 5 }, SCase { 4, 20, 10, 0, 0 } }) {
        const IVxParticleEmitterContext::SMotion motion = context->EmitterMotion(name, c.time);
        EXPECT_TRUE(motion.hasPosition && motion.hasVelocity) << c.time;
        EXPECT_FLOAT_EQ(motion.x, c.x) << c.time;
        EXPECT_FLOAT_EQ(motion.y, c.y) << c.time;
        EXPECT_FLOAT_EQ(motion.velocityX, c.vx) << c.time;
        EXPECT_FLOAT_EQ(motion.velocityY, c.vy) << c.time;
    }
    EXPECT_FALSE(context->EmitterMotion(CVxString("other"), 2).hasPosition);

    // A fixed position hides the keys and gives no velocity, once committed.
    const float fixed[2] = { -5, 7 };
    context->SetEmitterPosition(name, fixed);
    // Keys act at once, but the fixed position waits for the commit, so the interpolated 10 is
    // still read here.
    EXPECT_FLOAT_EQ(context->EmitterMotion(name, 2).x, 10);
    context->CommitSettings();
    const IVxParticleEmitterContext::SMotion held = context->EmitterMotion(name, 2);
    EXPECT_TRUE(held.hasPosition);
    EXPECT_FALSE(held.hasVelocity);
    EXPECT_EQ(held.x, -5);
    EXPECT_EQ(held.y, 7);

    // An empty name changes nothing.
    context->AddEmitterPositionKey(CVxString(), 1, p1);
    context->GetEmitterPositionKeys(&keys);
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(CVxParticleSystemContextTest, ChildrenArePooledReusedOldestFirstAndKeptById)
{
    const Context parent = NewContext();
    // The reference that GetChild hands out is given up before the lambda returns. The result is a
    // plain address for comparing, and stays usable while the parent keeps that child.
    auto child = [&parent](std::int32_t index) {
        IVxParticleSystemEffectContext* got = nullptr;
        const bool found = parent->GetChild(index, &got);
        const CVxComPtr<IVxParticleSystemEffectContext> held(got);
        return found ? got : nullptr;
    };
    ASSERT_TRUE(parent->SetChildCount(2));
    IVxParticleSystemEffectContext* first = child(0);
    IVxParticleSystemEffectContext* second = child(1);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(parent->SetChildCount(0));
    EXPECT_EQ(parent->GetChildCount(), 0);
    // Two of the three children come back from the pool in the order in which they went in, and
    // the third is new.
    ASSERT_TRUE(parent->SetChildCount(3));
    EXPECT_EQ(child(0), first);
    EXPECT_EQ(child(1), second);
    EXPECT_NE(child(2), nullptr);
    // Shrinking from 3 to 1 puts the second and the third child into the pool. Growing by one must
    // then return the second, the one that has waited longer.
    ASSERT_TRUE(parent->SetChildCount(1));
    ASSERT_TRUE(parent->SetChildCount(2));
    EXPECT_EQ(child(1), second) << "the pool keeps its order";

    // Starts with a non-null dummy so that the check below can see the failed call reset it to
    // null. The dummy is not dereferenced.
    IVxParticleSystemEffectContext* out = reinterpret_cast<IVxParticleSystemEffectContext*>(1);
    EXPECT_FALSE(parent->GetChild(-1, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(parent->GetChild(2, &out));
    EXPECT_FALSE(parent->GetChild(0, nullptr));

    IVxParticleSystemEffectContext* made = nullptr;
    ASSERT_TRUE(parent->CreateChild(&made));
    const CVxComPtr<IVxParticleSystemEffectContext> created(made);
    first->SetId(-1);
    second->SetId(7);
    made->SetId(7);
    // Children are kept by id and not by index, and both with id 7 stay. The one with -1 is
    // dropped, so the remaining two move up to indices 0 and 1.
    parent->KeepChildren({ 7 });
    EXPECT_EQ(parent->GetChildCount(), 2);
    EXPECT_EQ(child(0), second);
    EXPECT_EQ(child(1), made);
    EXPECT_TRUE(parent->FindChild(7, &out));
    const CVxComPtr<IVxParticleSystemEffectContext> found(out);
    // Where several children share an id, the search returns the first in order.
    EXPECT_EQ(out, second);
    EXPECT_FALSE(parent->FindChild(-1, &out));

    // The interface is what other subsystems ask the effect context for.
    void* asked = nullptr;
    ASSERT_EQ(parent->QueryInterface(IID_IVxParticleSystemEffectContext, &asked), VxResultSuccess);
    const CVxComPtr<IVxParticleSystemEffectContext> queried(static_cast<IVxParticleSystemEffectContext*>(asked));
    // The cast matters because the context has several bases, and the same object can have a
    // different address for each of them.
    EXPECT_EQ(queried.get(), static_cast<IVxParticleSystemEffectContext*>(parent.get()));
    parent->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);
}

// The AR scene's calls from its own thread while the render thread commits, advances and snapshots.
TEST_F(CVxParticleSystemContextTest, InterfaceCallsFromAnotherThreadRaceNoRender)
{
    const Context context = NewContext();
    context->LoadFromString(cache, CVxString(Emitters("a,b").c_str()));
    std::atomic<bool> done { false };
    // The lambda captures the context and the flag by reference, so the thread has to be joined
    // before either goes out of scope. The test uses no fatal assertion between here and the join,
    // since returning early with a joinable thread would terminate the program.
    std::thread engine([&] {
        const float position[2] = { 1, 2 };
        for (int i = 0; i < 2000; ++i) {
            const CVxString name(i % 2 ? "a" : "b");
            context->SetEmitterEnabled(name, i % 3 != 0);
            context->SetEmitterPosition(name, position);
            // The time wraps from 49 back to 0, and a key at 0 replaces all later ones. The list
            // therefore keeps growing and collapsing while the other thread reads it, with at most
            // 50 keys.
            context->AddEmitterPositionKey(CVxString("c"), float(i % 50), position);
            context->SetEmitterRateScale(name, 1.5f);
            context->SetEmitterSizeScale(name, 0.5f);
            IVxParticleSystemEffectContext::EmitterPositionKeys keys;
            context->GetEmitterPositionKeys(&keys);
            context->SetChildCount(i % 4);
            IVxParticleSystemEffectContext* made = nullptr;
            // CreateChild gives the caller a reference that must be released here, or the child
            // would leak once the parent drops it. Ids run from 0 to 2, so some of the new
            // children survive KeepChildren below and others do not.
            if (i % 7 == 0 && context->CreateChild(&made)) {
                made->SetId(i % 3);
                made->Release();
            }
            context->KeepChildren({ 0, 1 });
        }
        // Set as the last action, so the main loop goes on rendering for as long as the other
        // thread makes calls.
        done = true;
    });
    std::int32_t time = 0;
    while (!done) {
        context->CommitSettings();
        context->ResetPooledChildren();
        context->AdvanceAll(time += 16, CVxString(":/"));
        context->EmitterMotion(CVxString("c"), float(time) / 1000.0f);
        // The snapshot holds its own references. A child that the other thread removes meanwhile
        // stays alive until its advance is done, and the loop does not walk a list that is being
        // changed.
        for (const Context& child : context->SnapshotChildren())
            child->AdvanceAll(time, CVxString(":/"));
    }
    engine.join();
    // The last round has i = 1999: 1999 % 4 sets three children, 1999 % 7 is 4 and so creates
    // none, and KeepChildren can just remove some. The count is thus 3 at most, whatever the
    // timing was.
    EXPECT_LE(context->GetChildCount(), 3);
    context->Cleanup(nullptr, nullptr, nullptr);
}

} // namespace
