// Reads arbitrary bytes as the driver's GL_VERSION text and as its vendor and renderer texts (split
// at the first newline), from unterminated copies so that a read past the end is caught.
#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "QelIdentifyGPU.h"
#include "VxOpenGLVersion.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    VxSetLogLevel(0); // every unreadable version would warn
    const std::string text(reinterpret_cast<const char*>(data), size);
    int major = -1;
    int minor = -1;
    parseOpenGLVersionString(CVxByteArray::fromRawData(text.data(), int(text.size())), major, minor);

    const std::size_t newline = text.find('\n');
    const std::string vendor = text.substr(0, newline);
    const std::string renderer = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    const SQelGpuIdentity gpu = QelIdentifyGPU(vendor.c_str(), renderer.c_str());
    if (gpu.vendorId < 0 || gpu.vendorId > QelVendorBroadcom || gpu.rendererFamily < 0
        || gpu.rendererFamily > QelFamilyVideoCore || gpu.rendererModel < 0 || gpu.rendererModel > QelModelVideoCoreIV)
        std::abort();
    if (gpu.rendererModel == QelModelUnknown && gpu.modelNumber != 0)
        std::abort();
    return 0;
}
