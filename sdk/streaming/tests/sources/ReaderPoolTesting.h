#pragma once

// Test-only: readers that decode nothing and factories that count what they make, for the reader
// pools and the image reader cache, and the fixture of their tests.

#include "CEnvironmentGuard.h"
#include "CVxLightUnknown.h"
#include "IVxImageFileReaderFactory.h"
#include "IVxVideoFileReaderFactory.h"
#include "LoggerTest.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

// Log records go to fileRecords(); the environment variable is absent unless a test sets it.
class ReaderPoolTest : public LoggerTest {
protected:
    // Only the pointer is kept, so the name must outlive the fixture, as a string literal does.
    explicit ReaderPoolTest(const char* variable)
        : m_variable(variable)
    {
    }
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
        // Saved by the guard, then absent.
        m_environment.set(m_variable, "");
        // An empty variable is still a set one for getenv(), so it has to be removed to count as
        // absent.
        unsetenv(m_variable);
    }
    // Takes effect only for pools made afterwards. An empty value leaves the variable set but
    // empty, unlike the state after SetUp().
    void setLimit(const std::string& value) { m_environment.set(m_variable, value); }
    // Matches any part of a record, so a test need not know what the logger puts around its
    // message.
    bool logged(const std::string& text) const
    {
        const std::vector<std::string>& records = fileRecords();
        return std::any_of(records.begin(), records.end(),
            [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }

private:
    CEnvironmentGuard m_environment;
    const char* const m_variable;
};

// Passes for an opened reader as far as pools care: queries, seeks and cue times succeed, while
// reading a frame fails and leaves the output pointer unwritten.
class CFakeVideoReader : public CVxLightUnknown, public IVxVideoFileReader {
public:
    CFakeVideoReader(int capabilities, std::atomic<int>* alive)
        : m_capabilities(capabilities)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // With two base classes the interface's part of the object can lie at another address than
        // the object itself, so the cast must come before the pointer is handed out.
        if (VxIsEqualIID(iid, IID_IVxVideoFileReader))
            return VxGetInterface(static_cast<IVxVideoFileReader*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    int getVideoStreamCount() override { return 1; }
    VxResult getVideoStreamInfo(unsigned, SVxVideoStreamInfo* out) override
    {
        *out = {};
        return VxResultSuccess;
    }
    VxResult getVideoFrameAtTime(std::int64_t, std::int64_t, const SVxVideoResolution&, int, const SVxVideoReadRequest*,
        IVxVideoFrame**) override
    {
        return VxResultFailure;
    }
    VxResult seek(std::int64_t, std::int64_t, int, unsigned) override { return VxResultSuccess; }
    VxResult getNextVideoFrame(const SVxVideoResolution&, int, const SVxVideoReadRequest*, IVxVideoFrame**) override
    {
        return VxResultFailure;
    }
    VxResult addCueTime(std::int64_t, bool) override { return VxResultSuccess; }
    int getCapabilities() override { return m_capabilities; }
    int getReserved() override { return 0; }

private:
    // Private, so a reader cannot be deleted directly or live on the stack; it goes when its last
    // reference is released, which keeps the alive count exact.
    ~CFakeVideoReader() override { --*m_alive; }

    const int m_capabilities;
    // Points into the factory that made the reader and is not owned.
    std::atomic<int>* const m_alive;
};

// Makes fake readers and counts them; fails for the paths it is told to.
class CFakeVideoReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoFileReaderFactory))
            return VxGetInterface(static_cast<IVxVideoFileReaderFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult createReader(
        const CVxString& path, const CVxSettingsMap&, int, const SVxAVFileInfo*, IVxVideoFileReader** out) override
    {
        // Counted before the failure check, so created and paths include attempts that fail, while
        // alive does not.
        ++created;
        paths.push_back(path.toStdString());
        // On failure the output pointer is left as the caller set it, so callers should start it
        // at null.
        if (path.toStdString() == failingPath)
            return failure;
        *out = new CFakeVideoReader(capabilities, &alive);
        return VxResultSuccess;
    }

    // Copied into each reader at creation; a later change does not reach readers already made.
    int capabilities = 6;
    std::string failingPath;
    VxResult failure = VxResultFailure;
    int created = 0;
    std::vector<std::string> paths;
    // Readers made and not yet freed.
    std::atomic<int> alive { 0 };
};

class CFakeImageReader : public CVxLightUnknown, public IVxImageFileReader {
public:
    // Keeps the path because getFilePath() has to give it back.
    CFakeImageReader(const CVxString& path, std::atomic<int>* alive)
        : m_path(path)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxImageFileReader))
            return VxGetInterface(static_cast<IVxImageFileReader*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult readImage(const SVxVideoSize&, int, IVxVideoFrame**) override { return VxResultFailure; }
    VxResult getFilePath(CVxString* out) override
    {
        *out = m_path;
        return VxResultSuccess;
    }

private:
    // Private for the same reason as in the video reader: only releasing references may end it.
    ~CFakeImageReader() override { --*m_alive; }

    const CVxString m_path;
    std::atomic<int>* const m_alive;
};

// Has no failure to set: each call makes a new reader, even for a path asked for before, so
// created shows whether a cache reused one.
class CFakeImageReaderFactory : public CVxLightUnknown, public IVxImageFileReaderFactory {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxImageFileReaderFactory))
            return VxGetInterface(static_cast<IVxImageFileReaderFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult createReader(const CVxString& path, unsigned, IVxImageFileReader** out) override
    {
        ++created;
        *out = new CFakeImageReader(path, &alive);
        return VxResultSuccess;
    }

    int created = 0;
    // Atomic, so that readers may be released on other threads; created is a plain int and needs
    // its calls to come one at a time.
    std::atomic<int> alive { 0 };
};
