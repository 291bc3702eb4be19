#pragma once

// Test-only save files over an engine that fails as a full or vanished disk does, for the tests of
// this library and of the libraries above it.

#include "CVxSaveFile.h"
#include "CVxTemporaryFileEngine.h"

#include <algorithm>
#include <memory>

// What fails in the engine under a save file, as on a disk that fills up or goes away. Killed is a
// save whose process dies before its commit: the commit fails at the sync, and nothing removes the
// temporary file, which stays as written.
enum class EFault { None, FullDiskWrite, ShortWrite, Flush, Close, Sync, Killed };

class CFaultyTemporaryFileEngine : public CVxTemporaryFileEngine {
public:
    explicit CFaultyTemporaryFileEngine(EFault fault)
        : m_fault(fault)
    {
    }

    // Takes what still fits on a disk with room for kRoom bytes.
    std::int64_t write(const char* data, std::int64_t size) override
    {
        if (m_fault != EFault::FullDiskWrite && m_fault != EFault::ShortWrite)
            return CVxTemporaryFileEngine::write(data, size);
        const std::int64_t fits = std::min(size, kRoom - m_written);
        if (fits <= 0 || (m_fault == EFault::FullDiskWrite && fits < size)) {
            setError(CVxFileDevice::ResourceError, CVxString("No space left on device"));
            return -1;
        }
        const std::int64_t n = CVxTemporaryFileEngine::write(data, fits);
        m_written += std::max<std::int64_t>(n, 0);
        return n;
    }
    bool flush() override { return m_fault != EFault::Flush ? CVxTemporaryFileEngine::flush() : fail(); }
    bool close() override { return m_fault != EFault::Close ? CVxTemporaryFileEngine::close() : fail(); }
    bool syncToDisk() override
    {
        return m_fault != EFault::Sync && m_fault != EFault::Killed ? CVxTemporaryFileEngine::syncToDisk() : fail();
    }
    bool remove() override
    {
        if (m_fault != EFault::Killed)
            return CVxTemporaryFileEngine::remove();
        CVxGenericFileEngine::close();
        return true;
    }

    static constexpr std::int64_t kRoom = 8;

private:
    bool fail()
    {
        setError(CVxFileDevice::ResourceError, CVxString("No space left on device"));
        return false;
    }

    EFault m_fault;
    std::int64_t m_written = 0;
};

class CFaultySaveFile : public CVxSaveFile {
public:
    CFaultySaveFile(const CVxString& name, EFault fault)
        : CVxSaveFile(name)
        , m_fault(fault)
    {
    }

protected:
    std::unique_ptr<CVxTemporaryFileEngine> makeTemporaryEngine() const override
    {
        return std::make_unique<CFaultyTemporaryFileEngine>(m_fault);
    }

private:
    EFault m_fault;
};

// For the callers that make their save files through a function of this form.
inline std::unique_ptr<CVxSaveFile> makeKilledSaveFile(const CVxString& path)
{
    return std::make_unique<CFaultySaveFile>(path, EFault::Killed);
}
