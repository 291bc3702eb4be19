/*
 * Checks how CVxVideoReaderPools sizes its pools from the environment, hands out readers by path,
 * files returned ones as idle and picks the idle reader to close. The tests compare what the pools
 * hand out with the counters of one shared fake factory: created tells whether a reader was made
 * or reused, alive whether a closed one was really freed. A reader is freed only when its last
 * reference goes, so a test drops its own reference before it expects alive to fall.
 */
#include "CVxVideoReaderPools_p.h"
#include "ReaderPoolTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// No such files need to exist: the fake factory only records the path, so these serve as keys of
// the pools.
const CVxString kFileA = CVxString::fromLatin1("/media/a.mp4");
const CVxString kFileB = CVxString::fromLatin1("/media/b.mp4");
const CVxString kFileC = CVxString::fromLatin1("/media/c.mp4");

class CVxVideoReaderPoolsTest : public ReaderPoolTest {
protected:
    CVxVideoReaderPoolsTest()
        : ReaderPoolTest("VX_MAX_STREAMING_READER")
    {
    }
    void SetUp() override
    {
        ReaderPoolTest::SetUp();
        // GoogleTest builds a new fixture for each test, so the factory's counters start at zero
        // every time.
        factory.reset(new CFakeVideoReaderFactory());
    }

    // Pools whose software and hardware pools use the fake factory.
    CVxVideoReaderPools& makePools(bool hardwareDisabled = false)
    {
        // The pools take their limits when they are constructed, so setLimit() has to come before
        // this call. A second call destroys the earlier pools, and references into them end with
        // it.
        pools.emplace(hardwareDisabled);
        // The web pool is left without a factory, which the test of failed creations relies on.
        for (EVxVideoReaderPoolKind kind : { VxSoftwareReaderPool, VxHardwareReaderPool }) {
            // reset() takes over a reference instead of adding one, so each pool needs one of its
            // own beside the fixture's.
            factory->AddRef();
            pools->pool(kind).factory.reset(factory.get());
        }
        return *pools;
    }

    // Keeps only the reader and drops whether a creation was attempted and its result; tests that
    // need those call acquireReader() themselves. The returned pointer is a reference of the
    // caller's own: letting it go does not return the reader to its pool, which still counts it as
    // in use.
    CVxComPtr<IVxVideoFileReader> acquire(SVxVideoReaderPool& pool, const CVxString& path, int requirement = 0)
    {
        return pools->acquireReader(pool, path, {}, nullptr, requirement).reader;
    }

    // Before the pools: the readers point back at it.
    CVxComPtr<CFakeVideoReaderFactory> factory;
    // Optional, so that a test can set the limit before the pools exist and can destroy them early
    // to see what their end does.
    std::optional<CVxVideoReaderPools> pools;
};

TEST_F(CVxVideoReaderPoolsTest, TheEnvironmentSharesOneReaderCountBetweenHardwareAndSoftware)
{
    struct SCase {
        const char* value;
        bool hardwareDisabled;
        int software;
        int hardware;
    };
    // Hardware takes up to 12 of the count. Up to 12 nothing is left for software; above that
    // software gets the rest, but at least 32: 50 gives 50 - 12 = 38, while 20 would leave 8 and
    // still gives 32. Without hardware, software takes the whole count, again at least 32, so 5
    // gives 32 and 40 gives 40. Zero and text that is no number give the same limits as an empty
    // value.
    const SCase cases[] = {
        { "", false, 32, 12 },
        { "abc", false, 32, 12 },
        { "0", false, 32, 12 },
        { "5", false, 0, 5 },
        { "12", false, 0, 12 },
        { "20", false, 32, 12 },
        { "50", false, 38, 12 },
        { "", true, 32, 0 },
        { "5", true, 32, 0 },
        { "40", true, 40, 0 },
    };
    for (const SCase& c : cases) {
        setLimit(c.value);
        const CVxVideoReaderPools made(c.hardwareDisabled);
        EXPECT_EQ(made.pool(VxSoftwareReaderPool).limit, c.software) << c.value << " " << c.hardwareDisabled;
        EXPECT_EQ(made.pool(VxHardwareReaderPool).limit, c.hardware) << c.value << " " << c.hardwareDisabled;
        // The web pool has a limit of its own, which no row of the table changes.
        EXPECT_EQ(made.pool(VxWebReaderPool).limit, 24);
    }
}

TEST_F(CVxVideoReaderPoolsTest, AReturnedReaderServesItsPathAgainAndAHintedOneComesFirst)
{
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    const CVxComPtr<IVxVideoFileReader> first = acquire(pool, kFileA);
    // The first reader is still in use, so the same path needs a second one.
    const CVxComPtr<IVxVideoFileReader> second = acquire(pool, kFileA);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(factory->created, 2);

    pools->returnReader(first.get(), false);
    // The hint, true here, puts this reader ahead of the other idle one of its path.
    pools->returnReader(second.get(), true);
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_EQ(acquire(pool, kFileA).get(), second.get());
    EXPECT_EQ(acquire(pool, kFileA).get(), first.get());
    // Looking for an idle reader makes none, so created stays at 2 to the end.
    EXPECT_FALSE(pools->takeIdleReaderByPath(kFileB, pool));
    EXPECT_EQ(factory->created, 2);
}

TEST_F(CVxVideoReaderPoolsTest, AFullPoolClosesItsLeastRecentlyHandedOutIdleReader)
{
    setLimit("2");
    // A count of 2 goes to hardware whole, which makes this the pool that two readers fill.
    SVxVideoReaderPool& pool = makePools().pool(VxHardwareReaderPool);
    ASSERT_EQ(pool.limit, 2);
    CVxComPtr<IVxVideoFileReader> a = acquire(pool, kFileA);
    CVxComPtr<IVxVideoFileReader> b = acquire(pool, kFileB);
    pools->returnReader(a.get(), false);
    pools->returnReader(b.get(), false);
    // The pool's references are now the last ones, so the reader it closes is freed at once and
    // alive shows it.
    a.reset();
    b.reset();

    // Room for c is made by closing a, handed out before b: three readers were made and two are
    // alive.
    const CVxComPtr<IVxVideoFileReader> c = acquire(pool, kFileC);
    ASSERT_TRUE(c);
    EXPECT_EQ(factory->alive, 2);
    EXPECT_EQ(pool.readerCount(), 2);
    // b was handed out after a, so it is still there.
    EXPECT_TRUE(pools->takeIdleReaderByPath(kFileB, pool));
    // Taking b above put it in use beside c, so the pool is full again, this time with no idle
    // reader to close.
    EXPECT_FALSE(pools->takeIdleReaderByPath(kFileA, pool));

    // Both in use: no room, nothing is tried.
    const CVxVideoReaderPools::SCreated refused = pools->acquireReader(pool, kFileA, {}, nullptr, 0);
    EXPECT_FALSE(refused.reader);
    // attempted tells a refusal for want of room from a creation that failed; created staying at 3
    // confirms that the factory was not asked.
    EXPECT_FALSE(refused.attempted);
    EXPECT_EQ(factory->created, 3);
}

TEST_F(CVxVideoReaderPoolsTest, PreloadedReadersOutliveAllButForcedEviction)
{
    setLimit("2");
    SVxVideoReaderPool& pool = makePools().pool(VxHardwareReaderPool);
    CVxComPtr<IVxVideoFileReader> made;
    {
        IVxVideoFileReader* reader = nullptr;
        ASSERT_EQ(factory->createReader(kFileA, {}, 0, nullptr, &reader), VxResultSuccess);
        made.reset(reader);
    }
    // The pool keeps a reference of its own, so the reader lives on as an idle one after the test
    // lets go.
    ASSERT_TRUE(pools->adoptPreloadedReader(pool, kFileA, made.get(), {}));
    made.reset();
    const CVxComPtr<IVxVideoFileReader> b = acquire(pool, kFileB);
    pools->returnReader(b.get(), false);

    // The last argument asks for an unforced eviction: it closes b, which was merely returned, and
    // passes over the preloaded reader of kFileA, though up to five might go.
    pools->evictIdleReaders(pool, 5, false);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_TRUE(pools->findRegisteredReader(kFileA));
    EXPECT_FALSE(pools->findRegisteredReader(kFileB));

    // A second preloaded reader fills the pool; a third finds no reader it may close.
    IVxVideoFileReader* second = nullptr;
    IVxVideoFileReader* third = nullptr;
    factory->createReader(kFileB, {}, 0, nullptr, &second);
    factory->createReader(kFileC, {}, 0, nullptr, &third);
    // These hold the references createReader() gave out. The refused third reader never gets one
    // from the pool, so it is freed through its holder.
    const CVxComPtr<IVxVideoFileReader> secondHeld(second);
    const CVxComPtr<IVxVideoFileReader> thirdHeld(third);
    EXPECT_TRUE(pools->adoptPreloadedReader(pool, kFileB, second, {}));
    EXPECT_FALSE(pools->adoptPreloadedReader(pool, kFileC, third, {}));

    // Unlike the eviction above, this closes preloaded readers too, and their registry entries go
    // with them.
    pools->destroyIdleReaders(pool);
    EXPECT_EQ(pool.readerCount(), 0);
    EXPECT_FALSE(pools->hasRegisteredReaders());
}

TEST_F(CVxVideoReaderPoolsTest, APreloadedReaderClosesTheIdleReadersOfItsPathThatNoClipCountsOn)
{
    // With the variable absent the software limit is 32, so no reader in this test is closed for
    // want of room.
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    // The temporary pointer returned here lives until the end of the call it is used in, long
    // enough for the pool to take its own reference.
    const auto preloaded = [&] {
        IVxVideoFileReader* reader = nullptr;
        factory->createReader(kFileA, {}, 0, nullptr, &reader);
        return CVxComPtr<IVxVideoFileReader>(reader);
    };
    // What an earlier play left: an idle reader of the file and one of another file; a clip still
    // plays the file with a third.
    CVxComPtr<IVxVideoFileReader> left = acquire(pool, kFileA);
    const CVxComPtr<IVxVideoFileReader> playing = acquire(pool, kFileA);
    CVxComPtr<IVxVideoFileReader> other = acquire(pool, kFileB);
    pools->returnReader(left.get(), false);
    pools->returnReader(other.get(), false);
    left.reset();
    other.reset();

    ASSERT_TRUE(pools->adoptPreloadedReader(pool, kFileA, preloaded().get(), {}));
    // Four readers were made; closing left leaves playing, other and the preloaded one.
    EXPECT_EQ(factory->alive, 3) << "the idle reader of the file is closed, the playing one and the other file's stay";
    EXPECT_EQ(pool.idleByPath.count(kFileA), 1u);
    EXPECT_EQ(pool.idleByPath.count(kFileB), 1u);
    // Another clip of the file is preloaded: the first one's reader is counted on and stays.
    ASSERT_TRUE(pools->adoptPreloadedReader(pool, kFileA, preloaded().get(), {}));
    EXPECT_EQ(pool.idleByPath.count(kFileA), 2u);

    // Once playback stopped, the next play's preloaded reader takes the place of both.
    pools->forgetPlayback();
    ASSERT_TRUE(pools->adoptPreloadedReader(pool, kFileA, preloaded().get(), {}));
    EXPECT_EQ(pool.idleByPath.count(kFileA), 1u);
    // Alive again are playing, the reader of kFileB and the newest preloaded one; the reader in
    // use is never touched.
    EXPECT_EQ(factory->alive, 3);
    EXPECT_EQ(pool.inUseCount, 1);

    // Handed over where its clip does not start (by a reset), a reader closes none of them.
    pools->forgetPlayback();
    // The last argument, false, skips the closing, so the earlier preloaded reader stays beside
    // the new one: two idle for the file and four alive.
    ASSERT_TRUE(pools->adoptPreloadedReader(pool, kFileA, preloaded().get(), {}, false));
    EXPECT_EQ(pool.idleByPath.count(kFileA), 2u);
    EXPECT_EQ(factory->alive, 4);
}

TEST_F(CVxVideoReaderPoolsTest, AReaderReturnedTwiceIsFiledOnce)
{
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    const CVxComPtr<IVxVideoFileReader> reader = acquire(pool, kFileA);
    pools->returnReader(reader.get(), false);
    pools->returnReader(reader.get(), false);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_EQ(pool.inUseCount, 0);

    // Were it filed twice, the same reader would go to two clips at once.
    const CVxComPtr<IVxVideoFileReader> first = acquire(pool, kFileA);
    // The only idle reader went to first, so this call has to make a new one.
    const CVxComPtr<IVxVideoFileReader> second = acquire(pool, kFileA);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(pool.inUseCount, 2);

    // A reader no pool owns is ignored as well.
    IVxVideoFileReader* stranger = nullptr;
    factory->createReader(kFileB, {}, 0, nullptr, &stranger);
    const CVxComPtr<IVxVideoFileReader> strangerHeld(stranger);
    pools->returnReader(stranger, false);
    EXPECT_EQ(pool.idleCount(), 0);
}

TEST_F(CVxVideoReaderPoolsTest, AnIdleReaderThatLacksWhatTheClipNeedsIsClosed)
{
    // Set before the reader is made, because each fake reader copies the value when it is created.
    factory->capabilities = 4;
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    CVxComPtr<IVxVideoFileReader> reader = acquire(pool, kFileA);
    pools->returnReader(reader.get(), false);
    reader.reset();

    // The mismatch closes the reader instead of leaving it idle, where it would hold a place in
    // the pool without serving such a clip.
    EXPECT_FALSE(pools->takeMatchingIdleReader(kFileA, pool, VxRequireHostFrames));
    EXPECT_TRUE(logged("Delete surfacetexture reader for reader host buffer"));
    EXPECT_EQ(factory->alive, 0);
    EXPECT_EQ(pool.readerCount(), 0);
}

TEST_F(CVxVideoReaderPoolsTest, AFailedCreationIsReportedAndLeavesNothingBehind)
{
    // The path selects the failure and the code is one other than the factory's default, so the
    // result below can only be the factory's own answer passed on.
    factory->failingPath = kFileA.toStdString();
    factory->failure = VxResultNotPossible;
    SVxVideoReaderPool& pool = makePools().pool(VxHardwareReaderPool);
    const CVxVideoReaderPools::SCreated created = pools->acquireReader(pool, kFileA, {}, nullptr, 0);
    EXPECT_TRUE(created.attempted);
    EXPECT_EQ(created.result, VxResultNotPossible);
    EXPECT_FALSE(created.reader);
    EXPECT_EQ(pool.readerCount(), 0);

    // Without a factory nothing is tried.
    SVxVideoReaderPool& web = pools->pool(VxWebReaderPool);
    EXPECT_FALSE(pools->acquireReader(web, kFileA, {}, nullptr, 0).attempted);
}

TEST_F(CVxVideoReaderPoolsTest, ConfirmingAReaderMakesTheIdleOneTheNextOfItsPathAndKeepsIt)
{
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    const CVxComPtr<IVxVideoFileReader> older = acquire(pool, kFileA);
    const CVxComPtr<IVxVideoFileReader> newer = acquire(pool, kFileA);
    pools->returnReader(older.get(), false);
    pools->returnReader(newer.get(), false);

    EXPECT_FALSE(pools->confirmPreloadedReader(kFileB, {}));
    ASSERT_TRUE(pools->confirmPreloadedReader(kFileA, {}));
    // older and newer still hold both readers, so this plain pointer stays valid through the
    // eviction and no new reader can reuse its address.
    const IVxVideoFileReader* confirmed = pools->findRegisteredReader(kFileA)->reader.get();
    // Confirming protects a reader as preloading does: the eviction closes the other idle one
    // only.
    pools->evictIdleReaders(pool, 5, false);
    ASSERT_EQ(pool.idleCount(), 1);
    EXPECT_EQ(acquire(pool, kFileA).get(), confirmed);
}

// Of two idle readers of a file, the one that served the clip the preloader counted on is the one
// the next clip of the file takes, whichever the registry holds first; once playback stops, no reader
// serves a clip any more.
TEST_F(CVxVideoReaderPoolsTest, ConfirmingTakesTheReaderOfTheClipCountedOn)
{
    const SVxReaderClip served { 1, 7, 0, 1000000 };
    for (const bool servedByFirst : { true, false }) {
        SCOPED_TRACE(servedByFirst);
        SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
        CVxComPtr<IVxVideoFileReader> readers[] = { acquire(pool, kFileA), acquire(pool, kFileA) };
        const SVxVideoReaderPoolEntry* first = pools->findRegisteredReader(kFileA);
        // Picks the reader the registry holds first when servedByFirst is true and the other one
        // when it is false. If readers[0] is first and servedByFirst is false, the comparison is
        // false and readers[1] is chosen.
        IVxVideoFileReader* const chosen
            = (readers[0].get() == first->reader.get()) == servedByFirst ? readers[0].get() : readers[1].get();
        // Noted while the reader is in use; the note has to survive its return for the lookup
        // below to find it.
        pools->noteReaderClip(chosen, served);
        for (CVxComPtr<IVxVideoFileReader>& reader : readers)
            pools->returnReader(reader.get(), false);
        EXPECT_EQ(pools->findRegisteredReader(kFileA, served)->reader.get(), chosen);

        ASSERT_TRUE(pools->confirmPreloadedReader(kFileA, served));
        const CVxComPtr<IVxVideoFileReader> next = acquire(pool, kFileA);
        EXPECT_EQ(next.get(), chosen);
        pools->returnReader(next.get(), false);

        pools->forgetPlayback();
        // Both readers are idle and registered, yet a lookup by clip finds none, since the notes
        // were cleared.
        EXPECT_EQ(pools->findRegisteredReader(kFileA, served), nullptr);
        for (CVxComPtr<IVxVideoFileReader>& reader : readers)
            reader.reset();
        pools.reset();
    }
}

TEST_F(CVxVideoReaderPoolsTest, ACafAnimationIsMadeByTheAnimationFactoryWhereThePoolHasOne)
{
    makePools();
    const SVxVideoReaderPool& software = pools->pool(VxSoftwareReaderPool);
    // The ending is in capitals, so the match has to ignore case.
    const CVxString animation = CVxString::fromLatin1("/stickers/wave.CAF");
    EXPECT_EQ(CVxVideoReaderPools::readerFactoryFor(software, animation).get(), software.factory.get());

    CVxComPtr<CFakeVideoReaderFactory> animations(new CFakeVideoReaderFactory());
    animations->AddRef();
    // Takes over the reference added above; the local pointer keeps the other.
    pools->pool(VxSoftwareReaderPool).cafFactory.reset(animations.get());
    EXPECT_EQ(CVxVideoReaderPools::readerFactoryFor(software, animation).get(), software.cafFactory.get());
    EXPECT_EQ(CVxVideoReaderPools::readerFactoryFor(software, kFileA).get(), software.factory.get());
    pools.reset();
}

TEST_F(CVxVideoReaderPoolsTest, ReadersStillInUseAtTheEndAreReported)
{
    SVxVideoReaderPool& pool = makePools().pool(VxSoftwareReaderPool);
    CVxComPtr<IVxVideoFileReader> kept = acquire(pool, kFileA);
    // Destroying the pools with a reader out only logs the count; the caller's reference stays
    // valid.
    pools.reset();
    EXPECT_TRUE(logged("There are still 1 software video file readers used by user!"));
    kept.reset();
    // Freed by the test's release, so the pools left no reference behind.
    EXPECT_EQ(factory->alive, 0);
}

} // namespace
