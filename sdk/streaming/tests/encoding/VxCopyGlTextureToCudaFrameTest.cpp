/*
 * Checks, without a GPU, which CUDA calls the copy of an OpenGL texture into a CUDA frame makes,
 * in what order and with what arguments. Plain functions fill the driver's function table; each
 * notes its name in a global record and succeeds unless it is the one chosen to fail. The fixture
 * clears the record and fills the table before every test. One test follows a complete copy, the
 * other makes one step fail at a time and checks that whatever was taken up to then is given back.
 */
#include "LoggerTest.h"
#include "VxCopyGlTextureToCudaFrame_p.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A CUDA driver of the test's own: the calls it took in order, the copy it was asked for, and the
// one call that fails.
struct SCudaRecord {
    std::vector<std::string> calls;
    // While this names none of the calls, all of them succeed.
    std::string failing;
    CUDA_MEMCPY2D copy {};
    GLuint registered = 0;
    unsigned int registerFlags = 0;
    unsigned int mapFlags = 0;
};
// Global because the driver's entry points are plain function pointers and cannot carry a state of
// their own.
SCudaRecord record;

CUresult answer(const char* call)
{
    // Noted before the result is chosen, so a failing call appears in the list too.
    record.calls.emplace_back(call);
    return record.failing == call ? CUDA_ERROR_UNKNOWN : CUDA_SUCCESS;
}

CUresult CUDAAPI popCurrent(CUcontext*)
{
    return answer("pop");
}
CUresult CUDAAPI pushCurrent(CUcontext)
{
    return answer("push");
}
// The handle is only a marker and points to no object. It is written even when the call is set to
// fail, so the result code alone tells the caller whether it holds a registration.
CUresult CUDAAPI registerImage(CUgraphicsResource* resource, GLuint image, GLenum, unsigned int flags)
{
    record.registered = image;
    record.registerFlags = flags;
    *resource = reinterpret_cast<CUgraphicsResource>(0x10);
    return answer("register");
}
CUresult CUDAAPI setMapFlags(CUgraphicsResource, unsigned int flags)
{
    record.mapFlags = flags;
    return answer("flags");
}
CUresult CUDAAPI mapResources(unsigned int, CUgraphicsResource*, CUstream)
{
    return answer("map");
}
CUresult CUDAAPI mappedArray(CUarray* array, CUgraphicsResource, unsigned int, unsigned int)
{
    *array = reinterpret_cast<CUarray>(0x20);
    return answer("array");
}
CUresult CUDAAPI copy2D(const CUDA_MEMCPY2D* copy)
{
    // Copied by value, since the descriptor belongs to the caller and may be gone by the time the
    // test looks at it.
    record.copy = *copy;
    return answer("copy");
}
CUresult CUDAAPI unmapResources(unsigned int, CUgraphicsResource*, CUstream)
{
    return answer("unmap");
}
CUresult CUDAAPI unregisterResource(CUgraphicsResource)
{
    return answer("unregister");
}

class VxCopyGlTextureToCudaFrameTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
        // The record outlives a test, so calls left from the one before would otherwise show up in
        // this one's list.
        record = SCudaRecord {};
        cuda.cuCtxPopCurrent = popCurrent;
        cuda.cuCtxPushCurrent = pushCurrent;
        cuda.cuGraphicsGLRegisterImage = registerImage;
        cuda.cuGraphicsMapResources = mapResources;
        cuda.cuGraphicsSubResourceGetMappedArray = mappedArray;
        cuda.cuMemcpy2D = copy2D;
        cuda.cuGraphicsUnmapResources = unmapResources;
        cuda.cuGraphicsUnregisterResource = unregisterResource;
    }
    // Texture 7 of 1280 by 720 goes to a frame at 0x100000 whose pitch is 5120, exactly 1280
    // pixels of 4 bytes. The map-flags function is passed on its own, beside the table.
    bool copy() { return VxCopyGlTextureToCudaFrame(cuda, setMapFlags, nullptr, 7, 1280, 720, 0x100000, 5120); }

    CudaFunctions cuda {};
};

TEST_F(VxCopyGlTextureToCudaFrameTest, CopiesTheTextureUpsideDownIntoTheFrame)
{
    ASSERT_TRUE(copy());
    // After the opening pop and push, everything is undone in reverse order: unmap answers map,
    // unregister answers register, and the closing pop answers push.
    EXPECT_EQ(record.calls,
        (std::vector<std::string> {
            "pop", "push", "register", "flags", "map", "array", "copy", "unmap", "unregister", "pop" }));
    EXPECT_EQ(record.registered, 7u);
    EXPECT_EQ(record.registerFlags, unsigned(CU_GRAPHICS_REGISTER_FLAGS_READ_ONLY));
    EXPECT_EQ(record.mapFlags, 1u); // read-only
    EXPECT_EQ(record.copy.srcMemoryType, CU_MEMORYTYPE_ARRAY);
    EXPECT_EQ(record.copy.srcArray, reinterpret_cast<CUarray>(0x20));
    EXPECT_EQ(record.copy.dstMemoryType, CU_MEMORYTYPE_DEVICE);
    // OpenGL's first row is the picture's last: the copy starts at the frame's last row and walks up.
    EXPECT_EQ(record.copy.dstDevice, CUdeviceptr(0x100000 + 719 * 5120));
    // The pitch field is unsigned, so a negative step is stored wrapped around; the signed cast
    // reads it back as -5120.
    EXPECT_EQ(std::ptrdiff_t(record.copy.dstPitch), -5120);
    EXPECT_EQ(record.copy.WidthInBytes, 1280u * 4);
    EXPECT_EQ(record.copy.Height, 720u);
    EXPECT_TRUE(fileRecords().empty());
}

TEST_F(VxCopyGlTextureToCudaFrameTest, AFailedStepIsLoggedAndGivesBackWhatTheCopyTook)
{
    // Only what succeeded is undone. A failed push gets no closing pop, a failed register no
    // unregister and a failed map no unmap. A failed unmap still has to be followed by the
    // unregister and the pop, or the registration and the pushed context would be left behind.
    const struct {
        const char* failing;
        const char* message;
        std::vector<std::string> calls;
    } cases[] = {
        { "push", "cuCtxPushCurrent() failed.", { "pop", "push" } },
        { "register", "cuGraphicsGLRegisterImage() failed.", { "pop", "push", "register", "pop" } },
        { "flags", "cuGraphicsResourceSetMapFlags() failed.",
            { "pop", "push", "register", "flags", "unregister", "pop" } },
        { "map", "cuGraphicsMapResources() failed.",
            { "pop", "push", "register", "flags", "map", "unregister", "pop" } },
        { "array", "cuGraphicsSubResourceGetMappedArray() failed.",
            { "pop", "push", "register", "flags", "map", "array", "unmap", "unregister", "pop" } },
        { "copy", "cuMemcpy2D() failed.",
            { "pop", "push", "register", "flags", "map", "array", "copy", "unmap", "unregister", "pop" } },
        { "unmap", "cuGraphicsUnmapResources() failed.",
            { "pop", "push", "register", "flags", "map", "array", "copy", "unmap", "unregister", "pop" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // The whole record is replaced first and the failing call named afterwards; the other way
        // round the name would be wiped and the copy would succeed.
        record = SCudaRecord {};
        record.failing = c.failing;
        // File records pile up over the cases, and the count below is meant for this case alone.
        fileRecords().clear();
        EXPECT_FALSE(copy());
        EXPECT_EQ(record.calls, c.calls);
        // Exactly one record: the cleaning up that follows a failure adds no message of its own.
        ASSERT_EQ(fileRecords().size(), 1u);
        EXPECT_NE(fileRecords().front().find(c.message), std::string::npos) << fileRecords().front();
    }
}

} // namespace
