// Reads arbitrary bytes as a zip archive, lists it and extracts it into a fresh folder, and reads it
// in memory as a single-entry archive: no crash, no read out of bounds, and nothing written outside
// the destination, which sits beside an empty sentinel folder that must stay empty, and nothing
// left in it by an extraction that failed.
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxZipReader.h"
#include "VxUnzipSingleEntry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_root;

std::string pathIn(const char* name)
{
    return g_root + "/" + name;
}

void writeArchive(const std::uint8_t* data, std::size_t size)
{
    CVxFile file(CVxString::fromUtf8(pathIn("archive.zip").c_str()));
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), std::int64_t(size)) != std::int64_t(size))
        std::abort();
    file.close();
}

// The root holds the archive, the destination and the empty sentinel, and nothing else.
void checkNothingEscaped()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(g_root))
        names.push_back(entry.path().filename().string());
    if (names.size() != 3 || !fs::is_empty(pathIn("outside")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(1); // the warnings about broken archives would drown the run
    std::string pattern = fs::temp_directory_path().string() + "/fuzz-zip-reader-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    g_root = pattern;
    fs::create_directory(pathIn("outside"));
    std::atexit([] { fs::remove_all(g_root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeArchive(data, size);
    fs::create_directory(pathIn("out"));
    {
        CVxZipReader reader(CVxString::fromUtf8(pathIn("archive.zip").c_str()));
        for (const CVxZipReader::FileInfo& info : reader.fileInfoList()) {
            if (info.isDir + info.isFile + info.isSymLink > 1)
                std::abort();
        }
        // A failed extraction takes away all it made in the empty destination.
        if (!reader.extractAll(CVxString::fromUtf8(pathIn("out").c_str())) && !fs::is_empty(pathIn("out")))
            std::abort();
    }
    checkNothingEscaped();
    fs::remove_all(pathIn("out"));
    unzipSingleEntry(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
