/*
 * Passes the download on, failing while InitRenderer hasn't made a downloader.
 */
#include "CVxHostGPUCopier_p.h"

VxResult CVxHostGPUCopier::Download(IVxVideoFrame* gpu, IVxVideoFrame* host)
{
    if (!m_downloader)
        return VxResultFailure;
    return m_downloader->Download(gpu, host);
}
