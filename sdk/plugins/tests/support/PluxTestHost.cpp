#include "PluxTestHost.h"

#include "CQelTexture.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace {

// Needs no graphics device: it reports itself valid and answers the native name it was given.
class CPluxTestTexture : public CQelTexture {
public:
    explicit CPluxTestTexture(std::uint64_t name)
        : CQelTexture(nullptr, 0, SQelSize { 16, 16 }, 1, 0)
        , m_name(name)
    {
    }
    std::int32_t IsFlipped() const override { return 0; }
    bool IsValid() const override { return true; }
    SQelNativeHandle GetNativeHandle() const override { return { m_name, 0 }; }

private:
    const std::uint64_t m_name;
};

} // namespace

bool pluxTestIsLoaded(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    // Without this the check itself would keep the library mapped, and a later check would still
    // find it after the host let it go.
    dlclose(handle);
    return true;
}

std::vector<PluxTestActionRecord> pluxTestActions(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return {};
    auto log = reinterpret_cast<PluxTestActionLogFunction>(dlsym(handle, PLUX_TEST_ACTION_LOG_EXPORT));
    std::vector<PluxTestActionRecord> actions;
    if (log) {
        std::int32_t count = 0;
        const PluxTestActionRecord* records = log(&count);
        // The records are copied before the handle is closed, since they belong to the library and
        // may vanish with it.
        actions.assign(records, records + count);
    }
    dlclose(handle);
    return actions;
}

std::uint64_t pluxTestThisThread()
{
    // The kernel's thread id, to be compared with the thread field of the log records.
    return std::uint64_t(syscall(SYS_gettid));
}

CPluxTestLibraryHold::CPluxTestLibraryHold(const char* path)
    : m_handle(dlopen(path, RTLD_NOW | RTLD_NOLOAD))
{
}

CPluxTestLibraryHold::~CPluxTestLibraryHold()
{
    // The handle is null when the library was not mapped at construction; nothing is held then.
    if (m_handle)
        dlclose(m_handle);
}

CVxStringList pluxTestPaths(std::initializer_list<const char*> paths)
{
    CVxStringList list;
    for (const char* path : paths)
        list.push_back(CVxString::fromUtf8(path));
    return list;
}

bool CPluxTestCallback::GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs])
{
    // The time is noted even when no value is found. A name in both maps is answered as a text.
    lastTime = time;
    if (const auto text = texts.find(name); text != texts.end()) {
        *static_cast<const char**>(outputs[0]) = text->second.c_str();
        return true;
    }
    if (const auto number = doubles.find(name); number != doubles.end()) {
        *static_cast<double*>(outputs[0]) = number->second;
        return true;
    }
    return false;
}

CPluxTestFrame::CPluxTestFrame(int format, int location, SVxImagePosition position, std::uint64_t textureName)
    : CVxBaseVideoFrame(SVxVideoFrameShape { format, location, position, { 1, 1 } }, SVxRational { 1, 1 }, 0)
    , m_texture(location == VxMemoryLocationGpu ? new CPluxTestTexture(textureName) : nullptr)
{
}

CPluxTestFrame::~CPluxTestFrame() = default;

VxResult CPluxTestFrame::GetHostPlanes(SVxImagePlanes* out)
{
    *out = planes;
    return VxResultSuccess;
}

CQelTexture* CPluxTestFrame::GetTexture()
{
    return m_texture.get();
}

void PluxHostTest::SetUp()
{
    LoggerTest::SetUp();
    m_host.reset(new CPluxHost);
}

void PluxHostTest::TearDown()
{
    // The host goes first, while the logger fixture it was made under still stands.
    m_host.reset();
    LoggerTest::TearDown();
}

SPluxPluginEntry* PluxHostTest::loadOk(const char* identifier)
{
    m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
    return m_host->findPlugin(CVxByteArray(identifier));
}

std::vector<PluxTestActionRecord> PluxHostTest::okActionsSince(std::size_t mark) const
{
    std::vector<PluxTestActionRecord> actions = pluxTestActions(PLUX_TEST_PLUGIN_OK);
    // With 8 records and a mark of 5 the last 3 remain. A log shorter than the mark, such as one
    // no longer mapped, gives an empty list instead of erasing past the end.
    actions.erase(actions.begin(), actions.begin() + std::ptrdiff_t(std::min(mark, actions.size())));
    return actions;
}
