#include "VxTemporaryFileName_p.h"

#include "CVxThreadStorage.h"

#include <atomic>
#include <cstdint>

namespace {

constexpr std::uint32_t InitialGeneratorState = 17;

// Gone once destroyed at process exit, after which names come from a fresh local state.
std::atomic<bool> g_generatorStorageGone { false };

struct SGeneratorStorage {
    CVxThreadStorage slot { nullptr }; // the state is stored in the slot's pointer itself
    ~SGeneratorStorage() { g_generatorStorageGone.store(true, std::memory_order_release); }
};

CVxThreadStorage* generatorStorage()
{
    if (g_generatorStorageGone.load(std::memory_order_acquire))
        return nullptr;
    static SGeneratorStorage storage;
    return &storage.slot;
}

// The calling thread's cell, created at the thread's first use; null where no per-thread storage is
// available.
void** generatorCell()
{
    CVxThreadStorage* storage = generatorStorage();
    if (!storage)
        return nullptr;
    if (void** cell = storage->get())
        return cell;
    return storage->set(reinterpret_cast<void*>(std::uintptr_t(InitialGeneratorState)));
}

// The Park-Miller minimal standard generator: never 0, so a stored state is never a null pointer.
std::uint32_t nextState(std::uint32_t state)
{
    return std::uint32_t(std::uint64_t(state) * 16807u % 2147483647u);
}

char letterOf(std::uint32_t state)
{
    const int n = int((state & 0xFFFFu) % 52u);
    return char(n < 26 ? 'A' + n : 'a' + (n - 26));
}

} // namespace

SVxPlaceholder VxFindPlaceholder(const CVxByteArray& name, bool lastComponentOnly)
{
    const char* bytes = name.constData();
    int run = 0;
    for (int i = name.size() - 1; i >= 0; --i) {
        if (bytes[i] == 'X') {
            ++run;
            continue;
        }
        if (run >= VxMinimumPlaceholderLength)
            return { i + 1, run };
        run = 0;
        if (lastComponentOnly && bytes[i] == '/')
            return {};
    }
    if (run >= VxMinimumPlaceholderLength)
        return { 0, run };
    return {};
}

void VxFillPlaceholder(CVxByteArray& name, SVxPlaceholder placeholder)
{
    void** cell = generatorCell();
    std::uint32_t state = cell ? std::uint32_t(reinterpret_cast<std::uintptr_t>(*cell)) : InitialGeneratorState;
    char* bytes = name.data() + placeholder.start;
    for (int i = placeholder.length - 1; i >= 0; --i) {
        state = nextState(state);
        bytes[i] = letterOf(state);
    }
    if (cell)
        *cell = reinterpret_cast<void*>(std::uintptr_t(state));
}

bool VxAdvancePlaceholder(CVxByteArray& name, SVxPlaceholder placeholder)
{
    char* bytes = name.data() + placeholder.start;
    for (int i = 0; i < placeholder.length; ++i) {
        char& c = bytes[i];
        if (c >= '0' && c <= '9') {
            c = 'a';
            return true;
        }
        if (c == 'z') {
            c = 'A';
            return true;
        }
        if (c != 'Z') {
            ++c;
            return true;
        }
        c = 'a'; // carries into the next character
    }
    return false;
}
