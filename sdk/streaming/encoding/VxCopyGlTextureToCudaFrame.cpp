/*
 * Brings an OpenGL texture into CUDA memory by registering, mapping, copying, unmapping and
 * unregistering it, all inside a pushed CUDA context. The public function handles the context
 * stack, copyFlipped describes the copy, and CMappedTexture holds the driver's handle on the
 * texture. The OpenGL context that has the texture must be current on the calling thread.
 */
#include "VxCopyGlTextureToCudaFrame_p.h"

#include "CVxMessageLogger.h"

namespace {

constexpr GLenum kGlTexture2D = 0x0DE1;
constexpr unsigned int kMapReadOnly = 1; // CU_GRAPHICS_MAP_RESOURCE_FLAGS_READ_ONLY
constexpr int kBytesPerPixel = 4;

bool succeeded(CUresult result, const char* failure)
{
    if (result == CUDA_SUCCESS)
        return true;
    CVxMessageLogger().error("%s", failure);
    return false;
}

// The registered texture, mapped for the copy; unmapped and unregistered when it goes, so that a
// failed frame leaves nothing behind in the driver.
class CMappedTexture {
public:
    explicit CMappedTexture(const CudaFunctions& cuda)
        : m_cuda(cuda)
    {
    }
    ~CMappedTexture()
    {
        if (m_mapped)
            m_cuda.cuGraphicsUnmapResources(1, &m_resource, nullptr);
        if (m_resource)
            m_cuda.cuGraphicsUnregisterResource(m_resource);
    }

    bool map(CVxNvidiaLibraries::SetMapFlagsCall* setMapFlags, GLuint texture, CUarray* array)
    {
        if (!succeeded(m_cuda.cuGraphicsGLRegisterImage(
                           &m_resource, texture, kGlTexture2D, CU_GRAPHICS_REGISTER_FLAGS_READ_ONLY),
                "cuGraphicsGLRegisterImage() failed.")) {
            // With a null handle the destructor skips the unregister call for a texture that was
            // never registered.
            m_resource = nullptr;
            return false;
        }
        // The flags apply to the next mapping, so they are set while the resource is still
        // unmapped.
        if (!succeeded(setMapFlags(m_resource, kMapReadOnly), "cuGraphicsResourceSetMapFlags() failed."))
            return false;
        if (!succeeded(m_cuda.cuGraphicsMapResources(1, &m_resource, nullptr), "cuGraphicsMapResources() failed."))
            return false;
        // Set before the array lookup, so that a failed lookup still leads to an unmap in the
        // destructor.
        m_mapped = true;
        return succeeded(m_cuda.cuGraphicsSubResourceGetMappedArray(array, m_resource, 0, 0),
            "cuGraphicsSubResourceGetMappedArray() failed.");
    }

    // Cleanup of the successful path, which can report a failure where the destructor cannot. Each
    // member is cleared before its call is judged, so the destructor repeats neither call.
    bool release()
    {
        m_mapped = false;
        const bool unmapped
            = succeeded(m_cuda.cuGraphicsUnmapResources(1, &m_resource, nullptr), "cuGraphicsUnmapResources() failed.");
        const CUgraphicsResource resource = m_resource;
        m_resource = nullptr;
        // The unregister call stands first because && would skip it after a failed unmap.
        return succeeded(m_cuda.cuGraphicsUnregisterResource(resource), "cuGraphicsUnregisterResource() failed.")
            && unmapped;
    }

private:
    const CudaFunctions& m_cuda;
    CUgraphicsResource m_resource = nullptr;
    bool m_mapped = false;
};

bool copyFlipped(const CudaFunctions& cuda, GLuint texture, CVxNvidiaLibraries::SetMapFlagsCall* setMapFlags, int width,
    int height, CUdeviceptr frame, int framePitch)
{
    CMappedTexture mapped(cuda);
    CUarray array = nullptr;
    if (!mapped.map(setMapFlags, texture, &array))
        return false;
    CUDA_MEMCPY2D copy {};
    copy.srcMemoryType = CU_MEMORYTYPE_ARRAY;
    copy.srcArray = array;
    copy.dstMemoryType = CU_MEMORYTYPE_DEVICE;
    // Begins at the frame's last row and steps back one pitch per row. With height 1080 and pitch
    // 8192 the first source row lands at offset 1079 * 8192 = 8839168 and the last one at 0.
    copy.dstDevice = frame + CUdeviceptr(height - 1) * CUdeviceptr(framePitch);
    copy.dstPitch = std::size_t(-std::ptrdiff_t(framePitch));
    copy.WidthInBytes = std::size_t(width) * kBytesPerPixel;
    copy.Height = std::size_t(height);
    if (!succeeded(cuda.cuMemcpy2D(&copy), "cuMemcpy2D() failed."))
        return false;
    return mapped.release();
}

} // namespace

bool VxCopyGlTextureToCudaFrame(const CudaFunctions& cuda, CVxNvidiaLibraries::SetMapFlagsCall* setMapFlags,
    CUcontext context, GLuint texture, int width, int height, CUdeviceptr frame, int framePitch)
{
    // Also takes off a context that an earlier copy may have left current.
    CUcontext previous = nullptr;
    // The result is ignored because having no current context is fine here. The popped context is
    // not pushed back afterwards.
    cuda.cuCtxPopCurrent(&previous);
    if (!succeeded(cuda.cuCtxPushCurrent(context), "cuCtxPushCurrent() failed."))
        return false;
    // The mapping lives inside copyFlipped, so its destructor runs while the context is still
    // current.
    const bool copied = copyFlipped(cuda, texture, setMapFlags, width, height, frame, framePitch);
    CUcontext popped = nullptr;
    cuda.cuCtxPopCurrent(&popped);
    return copied;
}
