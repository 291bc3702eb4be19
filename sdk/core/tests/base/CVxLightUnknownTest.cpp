/*
 * Exercises the intrusive reference counting of CVxLightUnknown, the CVxComPtr holder built on it
 * and the comparison of interface identifiers. A Sample starts with a count of one, which a test
 * either hands to a CVxComPtr or drops by hand. Its queries resolve two interfaces and pass other
 * identifiers to the counting base, and a successful query adds a count that the caller must
 * release. Deletion is seen through a counter in the test that the Sample destructor raises, so
 * the counter must outlive the object.
 */
#include "CVxLightUnknown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// {1b7c5b62-4f0a-4c3e-9a3d-5e2f8c6b7a10}
constexpr IID IID_IVxSample = { 0x1b7c5b62, 0x4f0a, 0x4c3e, { 0x9a, 0x3d, 0x5e, 0x2f, 0x8c, 0x6b, 0x7a, 0x10 } };
// {1b7c5b62-4f0a-4c3e-9a3d-5e2f8c6b7a11}
constexpr IID IID_IVxOther = { 0x1b7c5b62, 0x4f0a, 0x4c3e, { 0x9a, 0x3d, 0x5e, 0x2f, 0x8c, 0x6b, 0x7a, 0x11 } };

class IVxSample : public IUnknown {
public:
    virtual int value() const = 0;

protected:
    // Protected and non-virtual, so a delete through the interface does not compile and the object
    // can end only through its count.
    ~IVxSample() = default;
};

class IVxOther : public IUnknown {
public:
    virtual int other() const = 0;

protected:
    ~IVxOther() = default;
};

// An object with two interfaces after its counting base, so that each interface pointer lies away
// from the start of the object.
class Sample : public CVxLightUnknown, public IVxSample, public IVxOther {
public:
    explicit Sample(int& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~Sample() override { ++m_destroyed; }

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // The cast moves the pointer to the subobject of the requested interface. Handing out an
        // unadjusted this would make the caller read the wrong virtual table.
        if (VxIsEqualIID(iid, IID_IVxSample))
            return VxGetInterface(static_cast<IVxSample*>(this), out);
        if (VxIsEqualIID(iid, IID_IVxOther))
            return VxGetInterface(static_cast<IVxOther*>(this), out);
        // IUnknown is answered here with the object itself; an unsupported identifier nulls the
        // output and gives VxResultNoInterface.
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    int value() const override { return 42; }
    int other() const override { return 7; }

private:
    int& m_destroyed;
};

// The object's count, read by taking and dropping one.
std::uint32_t countOf(Sample* object)
{
    // Adding first keeps a live object from reaching zero: a count of 1 goes to 2 and back to 1.
    // The answer means something only while no other thread changes the count.
    object->nonDelegatingAddRef();
    return object->nonDelegatingRelease();
}

TEST(CVxLightUnknown, AskedForIUnknownAnswersTheObjectItselfWithOneMoreCount)
{
    int destroyed = 0;
    auto* object = new Sample(destroyed);
    void* out = nullptr;
    EXPECT_EQ(object->nonDelegatingQueryInterface(IID_IUnknown, &out), VxResultSuccess);
    EXPECT_EQ(out, static_cast<void*>(object));
    // One count comes from new and one from the query.
    EXPECT_EQ(countOf(object), 2u);

    // The answer is a working IUnknown of the object.
    auto* identity = static_cast<IUnknown*>(out);
    // Both counts are dropped through the identity pointer, 2 to 1 and then 1 to 0, which shows
    // that it works on the object's own count.
    EXPECT_EQ(identity->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(identity->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxLightUnknown, FailedQueriesLeaveTheCountAlone)
{
    // A null iid selects the unsupported identifier below. The last row combines both failures and
    // shows that a null output pointer is reported ahead of a missing interface.
    struct Case {
        const IID* iid;
        bool nullOut;
        VxResult expected;
    } cases[] = {
        { &IID_IUnknown, true, VxResultNullPointer },
        { &IID_IVxSample, true, VxResultNullPointer },
        { &IID_IVxOther, true, VxResultNullPointer },
        { nullptr, false, VxResultNoInterface },
        { nullptr, true, VxResultNullPointer },
    };
    // Differs from the two known identifiers in its last byte alone, so a match on a prefix would
    // be caught.
    constexpr IID unsupported = { 0x1b7c5b62, 0x4f0a, 0x4c3e, { 0x9a, 0x3d, 0x5e, 0x2f, 0x8c, 0x6b, 0x7a, 0x12 } };
    int destroyed = 0;
    CVxComPtr<IVxSample> owner(new Sample(destroyed));
    auto* object = static_cast<Sample*>(owner.get());
    for (const Case& c : cases) {
        const IID& iid = c.iid ? *c.iid : unsupported;
        void* out = object; // must be overwritten with null when the interface is missing
        EXPECT_EQ(object->nonDelegatingQueryInterface(iid, c.nullOut ? nullptr : &out), c.expected);
        if (!c.nullOut) {
            EXPECT_EQ(out, nullptr);
        }
        // The one object serves every row, so a count leaked by an earlier row would also show
        // here.
        EXPECT_EQ(countOf(object), 1u);
    }
}

TEST(CVxLightUnknown, InterfacesShareTheObjectsOneCount)
{
    int destroyed = 0;
    CVxComPtr<IVxSample> sample(new Sample(destroyed));
    void* out = nullptr;
    ASSERT_EQ(sample->QueryInterface(IID_IVxOther, &out), VxResultSuccess);
    // The pointer takes over the count that the query added; adding another would keep the object
    // alive after both resets.
    CVxComPtr<IVxOther> other(static_cast<IVxOther*>(out));
    // Comparing as void pointers shows the raw addresses, which differ because the interfaces are
    // separate subobjects.
    EXPECT_NE(static_cast<void*>(other.get()), static_cast<void*>(sample.get()));
    EXPECT_EQ(other->other(), 7);

    // Back from the second interface to the first: the same object.
    ASSERT_EQ(other->QueryInterface(IID_IVxSample, &out), VxResultSuccess);
    EXPECT_EQ(out, static_cast<void*>(sample.get()));
    EXPECT_EQ(static_cast<IVxSample*>(out)->value(), 42);
    // Three counts exist at this point: sample, other and the one from the query just made.
    // Dropping the last leaves 2.
    EXPECT_EQ(static_cast<IVxSample*>(out)->Release(), 2u);

    sample.reset();
    EXPECT_EQ(destroyed, 0);
    other.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxLightUnknown, ReleaseAnswersTheNewCountAndDeletesAtZero)
{
    int destroyed = 0;
    auto* object = new Sample(destroyed);
    EXPECT_EQ(object->nonDelegatingAddRef(), 2u);
    EXPECT_EQ(object->nonDelegatingAddRef(), 3u);
    EXPECT_EQ(object->nonDelegatingRelease(), 2u);
    EXPECT_EQ(object->nonDelegatingRelease(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->nonDelegatingRelease(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxComPtr, CopiesCountThroughTheInterfaceAndTheLastReleaseDeletes)
{
    int destroyed = 0;
    CVxComPtr<IVxSample> first(new Sample(destroyed));
    {
        CVxComPtr<IVxSample> copy = first;
        CVxComPtr<IUnknown> asUnknown = copy;
        // The three holders are first, copy and asUnknown. The converted pointer counts on the
        // same object.
        EXPECT_EQ(countOf(static_cast<Sample*>(first.get())), 3u);
    }
    EXPECT_EQ(countOf(static_cast<Sample*>(first.get())), 1u);
    first.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxComPtr, ConcurrentQueriesAndReleasesDeleteOnce)
{
    int destroyed = 0;
    CVxComPtr<IVxSample> shared(new Sample(destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The capture is copied on the main thread before the worker starts, so each worker owns a
        // count and the reset below cannot delete the object under it.
        threads.emplace_back([copy = shared] {
            for (int i = 0; i < 2000; ++i) {
                void* out = nullptr;
                if (copy->QueryInterface(IID_IVxOther, &out) == VxResultSuccess)
                    static_cast<IVxOther*>(out)->Release();
            }
        });
    }
    // Dropped while the workers may still be running, so the final release can fall on any of the
    // threads. The joins come before the read of destroyed, which is why a plain int is enough.
    shared.reset();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(destroyed, 1);
}

TEST(VxIsEqualIID, EveryOneOfTheSixteenBytesCounts)
{
    EXPECT_TRUE(VxIsEqualIID(IID_IVxSample, IID_IVxSample));
    for (std::size_t byte = 0; byte < sizeof(IID); ++byte) {
        IID changed = IID_IVxSample;
        // Flips the lowest bit of a single byte. Both argument orders are then compared, so a byte
        // skipped on either side would show.
        reinterpret_cast<unsigned char*>(&changed)[byte] ^= 0x01;
        EXPECT_FALSE(VxIsEqualIID(IID_IVxSample, changed)) << "byte " << byte;
        EXPECT_FALSE(VxIsEqualIID(changed, IID_IVxSample)) << "byte " << byte;
    }
}

} // namespace
