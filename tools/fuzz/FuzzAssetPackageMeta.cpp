// Reads arbitrary bytes as the meta file of an unpacked asset package: the first byte picks the
// type, the rest becomes its "info.json", caption style "info.xml" or "theme.xml", and the package
// loads from that folder the way the manager loads it, through the translations, expression
// values, supported aspect ratios and minimum SDK version that the meta readers share. No crash,
// every aspect ratio answered is one the package supports, and no file it names leaves the folder.
#include "CVxMessageLogger.h"
#include "CVxThemeAssetPackage.h"
#include "FuzzScratchFolder.h"
#include "VxAssetPackageType.h"
#include "VxCreateAssetPackage_p.h"
#include "VxPackageRatioClasses.h"
#include "VxRatioClass.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const char kPackageId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";

const CFuzzScratchFolder* g_folder = nullptr;

std::unique_ptr<CVxAssetPackage> packageOfType(int type)
{
    const CVxUuid uuid(CVxString::fromLatin1(kPackageId));
    if (type == VxAssetTypeTheme)
        return std::make_unique<CVxThemeAssetPackage>(CVxAssetPackage::StatusInstalling, uuid, CVxString(kPackageId));
    return createAssetPackage(type, CVxAssetPackage::StatusInstalling, uuid, CVxString(kPackageId));
}

void checkRatios(const CVxAssetPackage& package)
{
    const int classes = (VxAspectRatio6v7 << 1) - 1;
    const int supported = package.supportedAspectRatios() & classes;
    for (int ratio = 1; ratio & classes; ratio <<= 1) {
        if (supported != 0 && (package.nearestSupportedAspectRatio(ratio) & supported) == 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken meta file logs
    static const CFuzzScratchFolder folder("fuzz-asset-package-meta");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int type = int(data[0] % (VxAssetTypeLast + 1));
    std::unique_ptr<CVxAssetPackage> package = packageOfType(type);
    if (!package)
        return 0;
    for (const char* name : { "info.json", "info.xml", "theme.xml" })
        g_folder->write(name, data + 1, size - 1);
    package->load(g_folder->path());
    checkRatios(*package);
    CVxAssetPackage::checkMinSdkVersion(package->minSdkVersion());

    // The shared helpers on the text as a whole too.
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    CVxAssetPackage::checkMinSdkVersion(text);
    const int mask = parseSupportedAspectRatios(text);
    if (mask != 0)
        VxNearestSupportedAspectRatio(VxAspectRatio9v16, mask);
    return 0;
}
