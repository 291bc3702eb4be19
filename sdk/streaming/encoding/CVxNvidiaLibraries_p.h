#pragma once

#include <ffnvcodec/dynlink_loader.h>

// NVIDIA's CUDA driver, NVCUVID and NVENC libraries ("libcuda.so.1", "libnvcuvid.so.1",
// "libnvidia-encode.so.1"), loaded at run time through the loader of FFmpeg's NVIDIA codec
// headers, which writes what it cannot load to standard error. NVCUVID and NVENC are loaded only
// to tell that the runtime is complete. Owned by one encoder on the writer's thread.
class CVxNvidiaLibraries {
public:
    using SetMapFlagsCall = CUresult CUDAAPI(CUgraphicsResource resource, unsigned int flags);

    CVxNvidiaLibraries() = default;
    CVxNvidiaLibraries(const CVxNvidiaLibraries&) = delete;
    CVxNvidiaLibraries& operator=(const CVxNvidiaLibraries&) = delete;
    ~CVxNvidiaLibraries();

    // The three tables, each failure logged; nothing stays loaded after a failure.
    bool load();
    void unload();

    // Null until loaded.
    const CudaFunctions* cuda() const { return m_cuda; }
    // The one entry point of the texture copy that the loader's table lacks.
    SetMapFlagsCall* setMapFlags() const { return m_setMapFlags; }

private:
    bool loadCuda();

    CudaFunctions* m_cuda = nullptr;
    CuvidFunctions* m_cuvid = nullptr;
    NvencFunctions* m_nvenc = nullptr;
    SetMapFlagsCall* m_setMapFlags = nullptr;
};
