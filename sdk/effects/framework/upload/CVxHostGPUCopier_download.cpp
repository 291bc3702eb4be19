#include "CVxHostGPUCopier_p.h"

#include "CVxMessageLogger.h"

VxResult CVxHostGPUCopier::Download(IVxVideoFrame*, IVxVideoFrame*)
{
    CVxMessageLogger().error("host_gpu_copier cannot download GPU frames yet!");
    return VxResultNotImplemented;
}
