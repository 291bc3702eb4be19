#include "VxPlatformThread.h"

#include "VxPlatformFloatingPoint.h"

#include "VxDebugOutput.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

struct CVxPlatformThread::State {
    enum class Gate { Held, Open, Abandoned };

    Entry entry = nullptr;
    void* argument = nullptr;

    std::mutex mutex;
    std::condition_variable changed;
    unsigned id = 0; // published by the thread before it waits at the gate
    Gate gate = Gate::Held;
    bool ended = false;
};

namespace {

// The priorities' nice values around the process's normal one, in steps like those of the SDK's
// relative thread priorities; idle and time-critical reach the ends of the range from any normal value.
constexpr int kNiceOffsets[] = { 39, 10, 5, 0, -5, -10, -39 };
constexpr int kHighestNice = -20;
constexpr int kLowestNice = 19;

// The nice value of the process's first thread, read once: the normal priority of every thread.
int processNormalNice()
{
    static const int normal = [] {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, id_t(getpid()));
        return errno == 0 ? nice : 0;
    }();
    return normal;
}

void logFirstRefusal(int priority, int error)
{
    static std::atomic<bool> logged { false };
    if (logged.exchange(true))
        return;
    char message[256];
    std::snprintf(message, sizeof message,
        "CVxPlatformThread::setPriority: The system refused thread priority %d (%s); priorities "
        "that the process may not take are skipped",
        priority, std::strerror(error));
    VxPlatformDebugOutput(message);
}

} // namespace

void* CVxPlatformThread::runThread(void* startArgument)
{
    // The creator handed over one reference to the shared state.
    const std::unique_ptr<std::shared_ptr<State>> owned(static_cast<std::shared_ptr<State>*>(startArgument));
    State& state = **owned;

    std::unique_lock<std::mutex> lock(state.mutex);
    state.id = VxPlatformCurrentThreadId();
    state.changed.notify_all();
    state.changed.wait(lock, [&] { return state.gate != State::Gate::Held; });
    if (state.gate == State::Gate::Open) {
        lock.unlock();
        // The creator's floating-point modes were inherited, fast-math ones included.
        VxPlatformClearFlushToZero();
        state.entry(state.argument);
        lock.lock();
    }
    state.ended = true;
    state.changed.notify_all();
    return nullptr;
}

CVxPlatformThread::CVxPlatformThread(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

std::unique_ptr<CVxPlatformThread> CVxPlatformThread::createSuspended(Entry entry, void* argument, unsigned stackSize)
{
    auto state = std::make_shared<State>();
    state->entry = entry;
    state->argument = argument;

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return nullptr;
    // Nobody joins: the end is signalled through the state, and the thread frees itself.
    bool ready = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0;
    if (ready && stackSize != 0) {
        const std::size_t size = std::max<std::size_t>(stackSize, PTHREAD_STACK_MIN);
        ready = pthread_attr_setstacksize(&attributes, size) == 0;
    }
    auto startArgument = std::make_unique<std::shared_ptr<State>>(state);
    pthread_t thread;
    const bool created = ready && pthread_create(&thread, &attributes, runThread, startArgument.get()) == 0;
    pthread_attr_destroy(&attributes);
    if (!created)
        return nullptr;
    startArgument.release(); // the thread owns it now

    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&] { return state->id != 0; });
    lock.unlock();
    return std::unique_ptr<CVxPlatformThread>(new CVxPlatformThread(std::move(state)));
}

CVxPlatformThread::~CVxPlatformThread()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->gate == State::Gate::Held) {
        m_state->gate = State::Gate::Abandoned;
        m_state->changed.notify_all();
    }
}

bool CVxPlatformThread::setPriority(int priority)
{
    if (priority < 0 || priority > 6)
        return true; // the thread keeps what it inherited from its creator
    const int nice = std::clamp(processNormalNice() + kNiceOffsets[priority], kHighestNice, kLowestNice);
    // Nice values are per thread here, addressed by the thread's id.
    if (setpriority(PRIO_PROCESS, id_t(m_state->id), nice) == 0)
        return true;
    const int error = errno;
    if (error != EACCES && error != EPERM)
        return false;
    logFirstRefusal(priority, error);
    return true;
}

void CVxPlatformThread::resume()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->gate != State::Gate::Held)
        return;
    m_state->gate = State::Gate::Open;
    m_state->changed.notify_all();
}

bool CVxPlatformThread::wait(unsigned msecs)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    const auto ended = [this] { return m_state->ended; };
    if (msecs == WaitForever) {
        m_state->changed.wait(lock, ended);
        return true;
    }
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(msecs), ended);
}

unsigned CVxPlatformThread::id() const
{
    return m_state->id;
}

unsigned VxPlatformCurrentThreadId()
{
    return unsigned(gettid());
}

void VxPlatformSetCurrentThreadName(const char* name)
{
    if (!name)
        return;
    constexpr std::size_t kLongestName = 15;
    std::size_t length = std::strlen(name);
    if (length > kLongestName) {
        length = kLongestName;
        // Back off to the first byte of a character that would be split.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xc0) == 0x80)
            --length;
    }
    char shortName[kLongestName + 1];
    std::memcpy(shortName, name, length);
    shortName[length] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

bool VxPlatformInitializeCom()
{
    return true;
}

void VxPlatformUninitializeCom() { }
