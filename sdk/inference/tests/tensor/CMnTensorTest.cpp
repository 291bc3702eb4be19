/*
 * Checks the tensor's size arithmetic, buffer ownership, format conversion, model type mapping and
 * host copies without a real device. Tables of cases hold the expected results, and several
 * refusals are also checked by the captured engine log. make gives a tensor with host memory,
 * while createDevice gives one that has none until allocateHost is called. Copies run through
 * CFakeBackend, whose result code a test sets to steer success or failure. Some ownership rules
 * have no assertion and show up just under a sanitizer.
 */
#include "CMnTensor.h"
#include "CMnBackend.h"
#include "CMnTestBackend.h"
#include "LogCapture.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// With data left null the tensor allocates its own buffer; otherwise it uses the caller's, which
// it does not own and which must outlive it.
CMnRefPtr<CMnTensor> make(
    const std::vector<int>& shape, CMnDimensionFormat format, void* data = nullptr, CMnElementType type = kFloat)
{
    return CMnRefPtr<CMnTensor>(CMnTensor::create(shape, type, data, format));
}

// Copies bytes as they are and answers the code it was given.
class CFakeBackend : public CMnTestBackend {
public:
    CMnErrorCode code = CMnErrorCode::NoError;
    // Counts attempts, failed ones included, because it goes up before code is looked at.
    int copies = 0;

    CMnErrorCode OnCopyBuffer(const CMnTensor& source, CMnTensor& destination) override
    {
        ++copies;
        if (code == CMnErrorCode::NoError)
            std::memcpy(destination.host(), source.host(), static_cast<std::size_t>(source.size()));
        return code;
    }
};

TEST(CMnTensorTest, SizesAndStridesFollowTheFormat)
{
    // size is in bytes and elements includes channel padding, while strides count elements. NC4HW4
    // rounds the channel extent up to a multiple of four: { 1, 3, 2, 2 } is laid out as 1 * 4 * 2
    // * 2 = 16 floats or 64 bytes, and { 1, 9, 1 } as 12 elements of two bytes, or 24. An empty
    // shape is a scalar of one element; a zero extent gives size 0.
    struct SCase {
        std::vector<int> shape;
        CMnDimensionFormat format;
        CMnElementType type;
        std::int64_t size;
        std::int64_t elements;
        std::vector<int> strides;
    } cases[] = {
        { {}, CMnDimensionFormat::NCHW, kFloat, 4, 1, {} },
        { { 1, 3, 2, 2 }, CMnDimensionFormat::NC4HW4, kFloat, 64, 16, { 16, 4, 2, 1 } },
        { { 1, 3, 2, 2 }, CMnDimensionFormat::NCHW, kFloat, 48, 12, { 12, 4, 2, 1 } },
        { { 2, 5, 3 }, CMnDimensionFormat::NHWC, { CMnElementType::SignedInt, 8, 1 }, 30, 30, { 15, 3, 1 } },
        { { 1, 9, 1 }, CMnDimensionFormat::NC4HW4, { CMnElementType::Float, 16, 1 }, 24, 12, { 12, 1, 1 } },
        { { 4, 0, 7 }, CMnDimensionFormat::NCHW, kFloat, 0, 0, { 0, 7, 1 } },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> tensor(CMnTensor::createDevice(c.shape, c.type, c.format));
        ASSERT_TRUE(tensor);
        EXPECT_EQ(tensor->size(), c.size) << testing::PrintToString(c.shape);
        EXPECT_EQ(tensor->elementCount(), c.elements) << testing::PrintToString(c.shape);
        for (std::size_t i = 0; i < c.strides.size(); ++i)
            EXPECT_EQ(tensor->stride(static_cast<int>(i)), c.strides[i]) << testing::PrintToString(c.shape);
        EXPECT_EQ(tensor->shape(), c.shape);
    }
}

// Creating an oversized tensor succeeds and size() reports the excess; the refusal comes from
// allocateHost, which returns false and leaves host() null.
TEST(CMnTensorTest, SizesBeyondThirtyOneBitsAreRefusedBeforeAnyAllocation)
{
    // 2^31 bytes exactly: one past the limit. A 32-bit product would have wrapped to a negative size.
    CMnRefPtr<CMnTensor> tensor(CMnTensor::createDevice({ 1 << 15, 1 << 14 }, kFloat, CMnDimensionFormat::NCHW));
    EXPECT_EQ(tensor->size(), CMnTensor::kMaxByteSize + 1);
    std::string log;
    log = engineLogOf([&] { EXPECT_FALSE(tensor->allocateHost()); });
    EXPECT_NE(log.find("more than a tensor may hold!"), std::string::npos) << log;
    EXPECT_EQ(tensor->host(), nullptr);

    // Six large extents overflow 64 bits; they are still refused, not wrapped.
    CMnRefPtr<CMnTensor> huge(CMnTensor::createDevice(std::vector<int>(6, 1 << 30), kFloat, CMnDimensionFormat::NCHW));
    EXPECT_GT(huge->size(), CMnTensor::kMaxByteSize);
    engineLogOf([&] { EXPECT_FALSE(huge->allocateHost()); });

    // An extent a model left unknown gives no size, however large the others.
    CMnRefPtr<CMnTensor> unknown(new CMnTensor(4, CMnDimensionFormat::NCHW));
    // The extents are set one by one because createDevice returns null for a negative extent, so
    // this state cannot be reached through it.
    const int extents[] = { 1 << 30, -7, 1 << 30, 1 << 30 };
    for (int i = 0; i < 4; ++i)
        unknown->setExtent(i, extents[i]);
    // -1 marks an unknown size, and it must win over the overflow of the other three extents,
    // which multiply to 2^90.
    EXPECT_EQ(unknown->size(), -1);
    EXPECT_FALSE(unknown->allocateHost());

    // Just within the limit in elements of one byte.
    CMnRefPtr<CMnTensor> largest(
        CMnTensor::createDevice({ 0x7fffffff }, { CMnElementType::UnsignedInt, 8, 1 }, CMnDimensionFormat::NCHW));
    EXPECT_EQ(largest->size(), CMnTensor::kMaxByteSize);
}

TEST(CMnTensorTest, OwnBuffersAreAlignedAndCallersBuffersAreKept)
{
    CMnRefPtr<CMnTensor> own = make({ 1, 3, 5, 7 }, CMnDimensionFormat::NCHW);
    ASSERT_NE(own->host(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(own->host()) % 64, 0u);
    EXPECT_FALSE(own->allocateHost()) << "a tensor with a buffer takes no second one";

    // ASan reports a free of the stack array if the tensor frees what it was given.
    float data[6] = {};
    make({ 2, 3 }, CMnDimensionFormat::NCHW, data).reset();

    // A zero extent is a valid shape: the tensor is created, but there is nothing to allocate and
    // host() stays null.
    CMnRefPtr<CMnTensor> empty = make({ 2, 0 }, CMnDimensionFormat::NCHW);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->host(), nullptr);
}

TEST(CMnTensorTest, ShapesThatDoNotFitAreRefused)
{
    std::string log = engineLogOf([] {
        // All extents are 1, so the number of dimensions is the sole ground for refusal, not the
        // size.
        EXPECT_EQ(CMnTensor::create({ 1, 1, 1, 1, 1, 1, 1 }, kFloat, nullptr, CMnDimensionFormat::NCHW), nullptr);
    });
    EXPECT_NE(log.find("7 dimensions are more than 6!"), std::string::npos) << log;
    log = engineLogOf([] { EXPECT_EQ(CMnTensor::createDevice({ 2, -1 }, kFloat, CMnDimensionFormat::NCHW), nullptr); });
    EXPECT_NE(log.find("negative extent -1!"), std::string::npos) << log;
}

TEST(CMnTensorTest, HostTensorLikeAnotherMovesTheChannel)
{
    // Shapes are listed in the order of their own format. With four or five dimensions the channel
    // moves between second and last place; with three, { 3, 224, 160 } keeps its order. NCHW and
    // NC4HW4 both have the channel second, so nothing moves between them.
    struct SCase {
        std::vector<int> shape;
        CMnDimensionFormat from;
        CMnDimensionFormat to;
        std::vector<int> expected;
    } cases[] = {
        { { 1, 3, 224, 160 }, CMnDimensionFormat::NCHW, CMnDimensionFormat::NHWC, { 1, 224, 160, 3 } },
        { { 1, 224, 160, 3 }, CMnDimensionFormat::NHWC, CMnDimensionFormat::NC4HW4, { 1, 3, 224, 160 } },
        { { 2, 4, 5, 6, 7 }, CMnDimensionFormat::NC4HW4, CMnDimensionFormat::NHWC4, { 2, 5, 6, 7, 4 } },
        { { 3, 224, 160 }, CMnDimensionFormat::NCHW, CMnDimensionFormat::NHWC, { 3, 224, 160 } },
        { { 1, 3, 2, 2 }, CMnDimensionFormat::NCHW, CMnDimensionFormat::NC4HW4, { 1, 3, 2, 2 } },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> source(CMnTensor::createDevice(c.shape, kFloat, c.from));
        CMnRefPtr<CMnTensor> host(new CMnTensor(*source, c.to, true));
        EXPECT_EQ(host->shape(), c.expected);
        EXPECT_EQ(host->format(), c.to);
        EXPECT_NE(host->host(), nullptr);
        // The reference tensor is built straight from the expected shape, which shows that padding
        // follows the new format: { 1, 3, 2, 2 } grows from 48 to 64 bytes.
        EXPECT_EQ(host->size(), CMnRefPtr<CMnTensor>(CMnTensor::createDevice(c.expected, kFloat, c.to))->size());
    }
}

TEST(CMnTensorTest, ModelNumbersMapToFormatsAndTypes)
{
    EXPECT_EQ(dimensionFormatFromModel(0), CMnDimensionFormat::NCHW);
    EXPECT_EQ(dimensionFormatFromModel(1), CMnDimensionFormat::NHWC);
    EXPECT_EQ(dimensionFormatFromModel(2), CMnDimensionFormat::NC4HW4);
    EXPECT_EQ(dimensionFormatFromModel(3), CMnDimensionFormat::NHWC4);
    std::string log = engineLogOf([] { EXPECT_EQ(dimensionFormatFromModel(7), CMnDimensionFormat::Unknown); });
    EXPECT_EQ(log, "Invalid network data format 7!\n");

    struct SCase {
        int modelType;
        CMnElementType type;
    } cases[] = {
        { 1, kFloat },
        { 2, kFloat },
        { 3, { 0, 32, 1 } },
        { 9, { 0, 32, 1 } },
        { 10, { 0, 32, 1 } },
        { 13, { 0, 32, 1 } },
        { 4, { 1, 8, 1 } },
        { 12, { 1, 8, 1 } },
        { 5, { 0, 16, 1 } },
        { 15, { 0, 16, 1 } },
        { 6, { 0, 8, 1 } },
        { 11, { 0, 8, 1 } },
        { 14, { 2, 16, 1 } },
        { 16, { 1, 16, 1 } },
        { 17, { 1, 16, 1 } },
        { 7, { 3, 64, 1 } },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> tensor(new CMnTensor(1, CMnDimensionFormat::NCHW));
        tensor->setDataType(c.modelType);
        EXPECT_EQ(tensor->elementType(), c.type) << c.modelType;
        EXPECT_EQ(tensor->handleType(), c.modelType == 7 ? CMnHandleType::String : CMnHandleType::None);
    }
    CMnRefPtr<CMnTensor> tensor(new CMnTensor(1, CMnDimensionFormat::NCHW));
    // A supported type comes first, so that the last check can tell a type left alone from one
    // reset by the refused number 8.
    tensor->setDataType(6);
    log = engineLogOf([&] { tensor->setDataType(8); });
    EXPECT_EQ(log, "Unsupported data type!\n");
    EXPECT_EQ(tensor->elementType(), (CMnElementType { 0, 8, 1 }));
}

TEST(CMnTensorTest, StringElementsAreFreedWithTheTensor)
{
    // LeakSanitizer reports the strings if either path leaves them.
    for (bool freeFirst : { false, true }) {
        CMnRefPtr<CMnTensor> tensor(CMnTensor::createDevice({ 3 }, kFloat, CMnDimensionFormat::NCHW));
        // The type must change before allocation: three string pointers need 3 * 8 = 24 bytes,
        // while three floats would get 12.
        tensor->setDataType(7);
        ASSERT_TRUE(tensor->allocateHost());
        char** strings = tensor->host<char*>();
        strings[0] = strdup("a");
        strings[1] = nullptr;
        strings[2] = strdup("c");
        // Without this call the destructor frees the strings at the end of the pass. With it the
        // slots must be null afterwards, or the destructor would free the same strings again.
        if (freeFirst) {
            tensor->freeHandles();
            EXPECT_EQ(strings[0], nullptr);
            EXPECT_EQ(strings[2], nullptr);
        }
    }
}

TEST(CMnTensorTest, HostCopiesGoThroughTheBackendAndReportItsResult)
{
    // Declared first, so it is destroyed after the tensor that is given a raw pointer to it.
    CMnRefPtr<CFakeBackend> backend(new CFakeBackend);
    CMnRefPtr<CMnTensor> device = make({ 2, 2 }, CMnDimensionFormat::NCHW);
    CMnRefPtr<CMnTensor> host = make({ 2, 2 }, CMnDimensionFormat::NCHW);
    for (int i = 0; i < 4; ++i)
        host->host<float>()[i] = static_cast<float>(i + 1);

    EXPECT_FALSE(device->copyFromHostTensor(*host)) << "no backend has given it a buffer";
    EXPECT_FALSE(device->copyToHostTensor(*host));
    EXPECT_EQ(backend->copies, 0);

    device->setBackend(backend.get());
    EXPECT_TRUE(device->copyFromHostTensor(*host));
    EXPECT_EQ(device->host<float>()[3], 4.0f);
    CMnRefPtr<CMnTensor> copy(CMnTensor::createHostCopy(*device, true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->host<float>()[2], 3.0f);
    EXPECT_NE(copy->host(), device->host());

    // From here the backend is reached but fails: the copies must pass that on as false, and
    // createHostCopy as null instead of a tensor with unfilled contents.
    backend->code = CMnErrorCode::InvalidValue;
    EXPECT_FALSE(device->copyFromHostTensor(*host));
    EXPECT_FALSE(device->copyToHostTensor(*host));
    EXPECT_FALSE(CMnRefPtr<CMnTensor>(CMnTensor::createHostCopy(*device, true)));
    EXPECT_TRUE(CMnRefPtr<CMnTensor>(CMnTensor::createHostCopy(*device, false))) << "no copy asked, none failed";
    device->setBackend(nullptr);
}

TEST(CMnTensorTest, CopyShapeToLeavesTypeAndBufferAlone)
{
    CMnRefPtr<CMnTensor> source(CMnTensor::createDevice({ 1, 5, 2 }, kFloat, CMnDimensionFormat::NC4HW4));
    CMnRefPtr<CMnTensor> destination = make({ 4 }, CMnDimensionFormat::NHWC, nullptr, { 0, 8, 1 });
    std::uint8_t* buffer = destination->host();
    source->copyShapeTo(*destination, false);
    EXPECT_EQ(destination->shape(), source->shape());
    // The stride is copied, not worked out for NHWC: the source pads 5 channels to 8, giving 8 * 2
    // = 16, where NHWC would give 5 * 2 = 10.
    EXPECT_EQ(destination->stride(0), 16);
    EXPECT_EQ(destination->format(), CMnDimensionFormat::NHWC);
    EXPECT_EQ(destination->elementType(), (CMnElementType { 0, 8, 1 }));
    EXPECT_EQ(destination->host(), buffer);
    source->copyShapeTo(*destination, true);
    EXPECT_EQ(destination->format(), CMnDimensionFormat::NC4HW4);
}

} // namespace
