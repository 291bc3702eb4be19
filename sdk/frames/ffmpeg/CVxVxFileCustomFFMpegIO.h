#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFile.h"

// Shows FFmpeg the bytes [regionStart, regionEnd) of a CVxFile as a whole stream: offsets that
// FFmpeg sees are relative to regionStart. A regionEnd of -1 reaches to the end of the file. A
// writable IO has no region and truncates the file when it opens.
class CVxVxFileCustomFFMpegIO : public CVxBaseCustomFFMpegIO {
public:
    CVxVxFileCustomFFMpegIO(const CVxString& path, bool writable, std::int64_t regionStart, std::int64_t regionEnd);

    bool open() override;
    int read(std::uint8_t* buffer, int size) override;
    int write(const std::uint8_t* buffer, int size) override;
    std::int64_t seek(std::int64_t offset, int whence) override;

private:
    bool hasRegion() const { return m_regionStart > 0 || m_regionEnd >= 0; }

    CVxFile m_file;
    std::int64_t m_regionStart;
    std::int64_t m_regionEnd;
};
