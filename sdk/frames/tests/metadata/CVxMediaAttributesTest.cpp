/*
 * Exercises a container with two kinds of entries: variants kept under byte-string names, and
 * reference-counted objects kept under interface identifiers. The name test covers overwriting,
 * prefixes, case, and empty against null names. The object tests follow the reference count
 * through attaching, fetching, copying and removing, since an entry, a copied entry and a fetched
 * pointer each own one reference.
 */
#include "CVxMediaAttributes.h"

#include "CCountedUnknown.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxMediaAttributesTest, NamesAreWholeByteStrings)
{
    CVxMediaAttributes attributes;
    attributes.setProperty("yuv-color-matrix", CVxVariant(1));
    attributes.setProperty("yuv-color", CVxVariant(2));
    attributes.setProperty("yuv-color-matrix", CVxVariant(3));
    EXPECT_EQ(attributes.property("yuv-color-matrix").toInt(), 3) << "an existing entry takes the new value";
    EXPECT_EQ(attributes.property("yuv-color").toInt(), 2) << "a prefix of a name is a name of its own";
    EXPECT_FALSE(attributes.property("yuv").isValid()) << "a prefix of both finds neither";
    EXPECT_FALSE(attributes.property("YUV-COLOR").isValid()) << "case counts";
    EXPECT_FALSE(attributes.property(nullptr).isValid());

    attributes.setProperty(nullptr, CVxVariant(4));
    attributes.setProperty("", CVxVariant(5));
    EXPECT_EQ(attributes.property("").toInt(), 5) << "the empty name is a name, the null one is not";
}

TEST(CVxMediaAttributesTest, AttachedObjectsHoldOneReferenceEach)
{
    bool deleted = false;
    // The count starts at 1, owned by this pointer. Every count below is that 1 plus one for each
    // container entry and each fetched pointer not yet released.
    CVxComPtr<CCountedUnknown> object(new CCountedUnknown(&deleted));
    CVxMediaAttributes attributes;
    attributes.setAttachedObject(kTestIidA, object->unknown());
    attributes.setAttachedObject(kTestIidA, object->unknown());
    EXPECT_EQ(object->count(), 2u) << "attaching the same object again keeps one reference";

    IUnknown* found = nullptr;
    ASSERT_EQ(attributes.getAttachedObject(kTestIidA, &found), VxResultSuccess);
    EXPECT_EQ(found, object->unknown());
    EXPECT_EQ(object->count(), 3u) << "the caller gets a reference of its own";
    found->Release();

    {
        CVxMediaAttributes copy = attributes;
        // One reference each for object, attributes and copy; the fetched one was given back
        // above.
        EXPECT_EQ(object->count(), 3u);
        // A null object removes the entry, here from the copy alone, so 3 falls to 2.
        copy.setAttachedObject(kTestIidA, nullptr);
        EXPECT_EQ(object->count(), 2u);
        ASSERT_EQ(attributes.getAttachedObject(kTestIidA, &found), VxResultSuccess) << "the source keeps its entry";
        found->Release();
        // Brings the count to 3 again, so that the copy still owns something when the block ends
        // and its destructor has a reference to give back.
        copy.setAttachedObject(kTestIidB, object->unknown());
    }
    EXPECT_EQ(object->count(), 2u) << "a copy releases what it holds";

    attributes.setAttachedObject(kTestIidA, nullptr);
    // Removing an entry that is already gone must not release again, or the count would reach 0
    // while object still points at it.
    attributes.setAttachedObject(kTestIidA, nullptr);
    EXPECT_EQ(object->count(), 1u);
    object.reset();
    EXPECT_TRUE(deleted);
}

TEST(CVxMediaAttributesTest, MissingObjectsAndNullOutsAreReported)
{
    CVxMediaAttributes attributes;
    attributes.setAttachedObject(kTestIidA, nullptr);
    // Starts as a non-null value so that the null found afterwards must have been written by the
    // failing call; it is not dereferenced.
    IUnknown* found = reinterpret_cast<IUnknown*>(&attributes);
    EXPECT_EQ(attributes.getAttachedObject(kTestIidA, &found), VxResultNotFound);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(attributes.getAttachedObject(kTestIidA, nullptr), VxResultNullPointer);

    // Identifiers that differ only in their last byte are different entries.
    CVxComPtr<CCountedUnknown> object(new CCountedUnknown());
    attributes.setAttachedObject(kTestIidB, object->unknown());
    EXPECT_EQ(attributes.getAttachedObject(kTestIidA, &found), VxResultNotFound);
}

} // namespace
