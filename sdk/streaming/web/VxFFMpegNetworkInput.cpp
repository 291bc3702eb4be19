#include "VxFFMpegNetworkInput_p.h"

#include "CVxWebReaderManager.h"
#include "VxEncodeUri.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace {

int isAbortingWaits(void* manager)
{
    return static_cast<CVxWebReaderManager*>(manager)->isAbortingWaits() ? 1 : 0;
}

} // namespace

bool VxIsHttpPath(const CVxString& path)
{
    return path.startsWith(CVxLatin1String("http://")) || path.startsWith(CVxLatin1String("https://"));
}

CVxByteArray VxFFMpegUrlOf(const CVxString& path)
{
    return VxEncodeUri(path);
}

void VxSetFFMpegNetworkOptions(AVDictionary** options, const CVxString& caFile)
{
    av_dict_set(options, "tls_verify", "1", 0);
    if (!caFile.isEmpty())
        av_dict_set(options, "ca_file", caFile.toUtf8().constData(), 0);
    av_dict_set_int(options, "rw_timeout", kFFMpegNetworkTimeoutUs, 0);
}

AVIOInterruptCB VxWebReaderInterruptCallback(CVxWebReaderManager* manager)
{
    return AVIOInterruptCB { isAbortingWaits, manager };
}
