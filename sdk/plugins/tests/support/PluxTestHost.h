#pragma once

#include "CPluxHost.h"
#include "CVxBaseVideoFrame.h"
#include "LoggerTest.h"
#include "PluxTestPluginLog.h"

#include <map>
#include <string>
#include <vector>

// Whether the process has the library mapped, without mapping it.
bool pluxTestIsLoaded(const char* path);
// The test plug-in's action log, read through its test-only export; empty when it is not mapped.
std::vector<PluxTestActionRecord> pluxTestActions(const char* path);
std::uint64_t pluxTestThisThread();
CVxStringList pluxTestPaths(std::initializer_list<const char*> paths);

// Keeps a mapped library mapped, so that its log can be read after the host let it go.
class CPluxTestLibraryHold {
public:
    explicit CPluxTestLibraryHold(const char* path);
    ~CPluxTestLibraryHold();
    CPluxTestLibraryHold(const CPluxTestLibraryHold&) = delete;
    CPluxTestLibraryHold& operator=(const CPluxTestLibraryHold&) = delete;

private:
    void* m_handle;
};

// Answers a plug-in's value requests from fixed values by name: texts, doubles and ints.
class CPluxTestCallback : public CPluxVideoEffectInstanceCallback {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, double> doubles;

    bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) override;
    double lastTime = -1;
};

// A frame with a given shape; a GPU frame carries a texture whose native name is textureName.
class CPluxTestFrame : public CVxBaseVideoFrame {
public:
    CPluxTestFrame(int format, int location, SVxImagePosition position, std::uint64_t textureName = 0);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override;

    SVxImagePlanes planes;

protected:
    ~CPluxTestFrame() override;

private:
    CVxRefPtr<CQelTexture> m_texture;
};

// One host per test, since the definition tables are process-wide; the closer's events are
// delivered before the host goes.
class PluxHostTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the ok build and answers its entry of the identifier.
    SPluxPluginEntry* loadOk(const char* identifier);
    // The actions logged by the ok build since the mark.
    std::vector<PluxTestActionRecord> okActionsSince(std::size_t mark) const;
    std::size_t okActionMark() const { return pluxTestActions(PLUX_TEST_PLUGIN_OK).size(); }

    CVxRefPtr<CPluxHost> m_host;
};
