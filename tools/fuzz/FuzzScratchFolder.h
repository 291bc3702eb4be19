#pragma once

#include "CVxFile.h"
#include "CVxString.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of the fuzz target's own under the temporary folder, for code that reads its input from
// files on disk. Made once in LLVMFuzzerInitialize; the folder goes at exit.
class CFuzzScratchFolder {
public:
    explicit CFuzzScratchFolder(const char* prefix)
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/" + prefix + "-XXXXXX";
        if (!mkdtemp(&pattern[0]))
            std::abort();
        m_path = pattern;
    }
    ~CFuzzScratchFolder() { std::filesystem::remove_all(m_path); }
    CFuzzScratchFolder(const CFuzzScratchFolder&) = delete;
    CFuzzScratchFolder& operator=(const CFuzzScratchFolder&) = delete;

    CVxString path() const { return CVxString::fromUtf8(m_path.c_str()); }
    CVxString pathOf(const char* name) const { return CVxString::fromUtf8((m_path + "/" + name).c_str()); }
    // The fuzzer's bytes as the whole of the file, through the SDK's file IO.
    CVxString write(const char* name, const std::uint8_t* data, std::size_t size) const
    {
        const CVxString path = pathOf(name);
        CVxFile file(path);
        if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), std::int64_t(size)) != std::int64_t(size))
            std::abort();
        file.close();
        return path;
    }

private:
    std::string m_path;
};
