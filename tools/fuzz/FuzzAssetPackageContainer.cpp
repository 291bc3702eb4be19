// Reads arbitrary bytes as an asset package container, asked for the type its header names so that
// the payload is read too, and unpacks whatever zip comes out: no crash, no read out of bounds, no
// allocation beyond the input's size, and nothing left but the intermediate zip and the package
// folder below the temporary root, which sits beside an empty sentinel folder that must stay empty.
#include "CVxAssetPackageExtractor.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kPackageId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";

std::string g_root;

std::string pathIn(const std::string& name)
{
    return g_root + "/" + name;
}

CVxString vxPath(const std::string& path)
{
    return CVxString::fromUtf8(path.c_str());
}

void writeContainer(const std::uint8_t* data, std::size_t size)
{
    CVxFile file(vxPath(pathIn("package.bin")));
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), std::int64_t(size)) != std::int64_t(size))
        std::abort();
    file.close();
}

int headerType(const std::uint8_t* data, std::size_t size)
{
    if (size < 16)
        return 0;
    return int(std::uint32_t(data[12]) | std::uint32_t(data[13]) << 8 | std::uint32_t(data[14]) << 16
        | std::uint32_t(data[15]) << 24);
}

// The root holds the container, the temporary root and the empty sentinel; below the temporary
// root only a type folder with the intermediate zip and the package folder may be left.
void checkNothingStrayed(const CVxAssetPackageExtractor& extractor, int assetType)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(g_root))
        names.push_back(entry.path().filename().string());
    if (names.size() != 3 || !fs::is_empty(pathIn("outside")))
        std::abort();
    const std::string typeFolder = extractor.tempAssetPackageDir(assetType).toStdString();
    for (const auto& entry : fs::recursive_directory_iterator(pathIn("temporary"))) {
        const std::string path = entry.path().string();
        const bool inPackage = path.rfind(typeFolder + "/", 0) == 0;
        if (!inPackage && path != typeFolder)
            std::abort();
        if (path.find(".unpacking") != std::string::npos)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken container would log
    std::string pattern = fs::temp_directory_path().string() + "/fuzz-asset-package-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    g_root = pattern;
    fs::create_directory(pathIn("outside"));
    fs::create_directory(pathIn("temporary"));
    std::atexit([] { fs::remove_all(g_root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeContainer(data, size);
    const CVxAssetPackageExtractor extractor(vxPath(pathIn("temporary")));
    const int assetType = headerType(data, size);
    CVxString zipPath;
    const int extracted
        = extractor.extractAssetPackage(CVxString(kPackageId), assetType, vxPath(pathIn("package.bin")), zipPath);
    if (extracted == 0) {
        // The zip comes from the container's bytes only.
        if (fs::file_size(zipPath.toStdString()) > size)
            std::abort();
        CVxString folder;
        extractor.unpackAssetPackage(CVxString(kPackageId), assetType, zipPath, folder);
    }
    checkNothingStrayed(extractor, assetType);
    fs::remove_all(pathIn("temporary"));
    fs::create_directory(pathIn("temporary"));
    return 0;
}
