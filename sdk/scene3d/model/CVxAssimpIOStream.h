#pragma once

#include <assimp/IOStream.hpp>

#include <memory>

class CVxFile;

// An open CVxFile as Assimp's stream, so that models may also come from ":/" resources. Read and
// Write answer whole elements, as Assimp's readers expect. Used by one import at a time.
class CVxAssimpIOStream : public Assimp::IOStream {
public:
    explicit CVxAssimpIOStream(std::unique_ptr<CVxFile> file);
    ~CVxAssimpIOStream() override;

    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    // Origin 1 counts from the position, 2 from the end, 0 from the start.
    aiReturn Seek(size_t offset, aiOrigin origin) override;
    size_t Tell() const override;
    size_t FileSize() const override;
    void Flush() override;

private:
    std::unique_ptr<CVxFile> m_file;
};
