/*
 * Loads the driver libraries in a fixed order, CUDA first, and treats them as one unit: a step
 * that fails sends load() through unload(), which also drops what the earlier steps had filled in.
 */
#include "CVxNvidiaLibraries_p.h"

#include "CVxMessageLogger.h"

CVxNvidiaLibraries::~CVxNvidiaLibraries()
{
    unload();
}

bool CVxNvidiaLibraries::load()
{
    const CVxMessageLogger log;
    if (!loadCuda()) {
        log.error("Load symbol form nvcuda.dll failed.");
        unload();
        return false;
    }
    if (cuvid_load_functions(&m_cuvid, nullptr) < 0) {
        log.error("Load symbol form nvcuvid.dll failed.");
        unload();
        return false;
    }
    if (nvenc_load_functions(&m_nvenc, nullptr) < 0) {
        log.error("Load symbol form nvEncodeAPI.dll failed.");
        unload();
        return false;
    }
    return true;
}

bool CVxNvidiaLibraries::loadCuda()
{
    if (cuda_load_functions(&m_cuda, nullptr) < 0)
        return false;
    // Not in the loader's table; a driver without it cannot do the copy.
    m_setMapFlags = reinterpret_cast<SetMapFlagsCall*>(dlsym(m_cuda->lib, "cuGraphicsResourceSetMapFlags"));
    if (!m_setMapFlags)
        fprintf(stderr, "Cannot load %s\n", "cuGraphicsResourceSetMapFlags");
    return m_setMapFlags != nullptr;
}

void CVxNvidiaLibraries::unload()
{
    // This pointer leads into the CUDA library closed below, so it is cleared as well. The
    // loader's free functions accept null tables, so a half-finished load and a repeated call both
    // work.
    m_setMapFlags = nullptr;
    nvenc_free_functions(&m_nvenc);
    cuvid_free_functions(&m_cuvid);
    cuda_free_functions(&m_cuda);
}
