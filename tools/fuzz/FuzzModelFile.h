#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The fuzzer's input as a temporary file, for loaders that read model files by path; removed at
// the end of the scope.
class FuzzModelFile {
public:
    FuzzModelFile(const std::uint8_t* data, std::size_t size)
    {
        const char* folder = std::getenv("TMPDIR");
        m_path = std::string(folder && *folder ? folder : "/tmp") + "/fuzz-model-XXXXXX";
        const int descriptor = mkstemp(&m_path[0]);
        if (descriptor < 0)
            std::abort();
        for (std::size_t written = 0; written < size;) {
            const ssize_t step = write(descriptor, data + written, size - written);
            if (step <= 0)
                std::abort();
            written += static_cast<std::size_t>(step);
        }
        close(descriptor);
    }
    ~FuzzModelFile() { std::remove(m_path.c_str()); }
    FuzzModelFile(const FuzzModelFile&) = delete;
    FuzzModelFile& operator=(const FuzzModelFile&) = delete;

    const char* path() const { return m_path.c_str(); }

private:
    std::string m_path;
};
