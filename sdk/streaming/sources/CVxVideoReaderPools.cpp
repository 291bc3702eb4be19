/*
 * Keeps opened readers filed by path, so that a path asked for again can be served without
 * creating a reader. A pool's usage list owns the entries, while idleByPath and m_registry hold
 * plain pointers into it, so the three change together with inUseCount. A reader enters in use
 * through acquireReader or idle through adoptPreloadedReader. It then alternates between handOut
 * and returnReader until eraseEntry drops it. Eviction works from the tail of usage and passes
 * over entries in use.
 */
#include "CVxVideoReaderPools_p.h"

#include "CVxEngineClip.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSoftwareLimit = 32;
constexpr int kHardwareLimit = 12;
constexpr int kWebLimit = 24;
constexpr int kSoftwareIdleBudget = 32;
constexpr int kHardwareIdleBudget = 12;

// Reader capabilities that the requirement bits ask for.
constexpr int kCapabilityHostFrames = 2;
constexpr int kCapabilityHostBuffer = 8;

// VX_MAX_STREAMING_READER as atoi reads it; 0 when absent.
int readerCountFromEnvironment()
{
    const char* text = std::getenv("VX_MAX_STREAMING_READER");
    // Text that does not start with a number also gives 0, which the constructor treats like an
    // absent variable.
    return text ? std::atoi(text) : 0;
}

const char* poolName(EVxVideoReaderPoolKind kind)
{
    switch (kind) {
    case VxHardwareReaderPool:
        return " hardware";
    case VxWebReaderPool:
        return " web";
    default:
        return " software";
    }
}

} // namespace

std::int64_t SVxReaderClip::idOf(const CVxEngineClip& clip)
{
    // The id is the object's address, so it identifies a clip only while that object lives.
    return std::int64_t(reinterpret_cast<std::intptr_t>(&clip));
}

SVxReaderClip SVxReaderClip::of(const CVxEngineClip& clip, std::int32_t timelineId)
{
    return { timelineId, idOf(clip), clip.effectiveStart, clip.effectiveEnd };
}

CVxVideoReaderPools::CVxVideoReaderPools(bool hardwareDecodingDisabled)
{
    const EVxVideoReaderPoolKind kinds[] = { VxSoftwareReaderPool, VxHardwareReaderPool, VxWebReaderPool };
    for (EVxVideoReaderPoolKind kind : kinds)
        m_pools[kind].kind = kind;
    int software = kSoftwareLimit;
    int hardware = hardwareDecodingDisabled ? 0 : kHardwareLimit;
    // One number for both: hardware readers are counted first.
    const int count = readerCountFromEnvironment();
    // With 12 hardware readers, a count of 5 gives 5 hardware and no software readers; 50 gives 12
    // and max(32, 38) = 38; 40 leaves software at 32, since 28 is less. With hardware at 0, a
    // count of 40 goes to software whole. Zero and negative counts change nothing.
    if (count >= 1 && count <= hardware) {
        hardware = count;
        software = 0;
    } else if (count > hardware) {
        software = std::max(software, count - hardware);
    }
    m_pools[VxSoftwareReaderPool].limit = software;
    m_pools[VxSoftwareReaderPool].idleBudget = kSoftwareIdleBudget;
    m_pools[VxHardwareReaderPool].limit = hardware;
    m_pools[VxHardwareReaderPool].idleBudget = kHardwareIdleBudget;
    m_pools[VxWebReaderPool].limit = kWebLimit;
    m_pools[VxWebReaderPool].idleBudget = kSoftwareIdleBudget;
}

CVxVideoReaderPools::~CVxVideoReaderPools()
{
    // Idle readers go first, while the maps are still intact, because eraseEntry looks entries up
    // in them.
    destroyAllIdleReaders();
    reportReadersInUse();
    // The readers still handed out are not waited for: the entries drop their counts here.
    m_registry.clear();
    for (SVxVideoReaderPool& pool : m_pools) {
        // The map goes before the list, whose entries it points to.
        pool.idleByPath.clear();
        pool.usage.clear();
        pool.inUseCount = 0;
    }
}

void CVxVideoReaderPools::reportReadersInUse() const
{
    for (const SVxVideoReaderPool& pool : m_pools) {
        if (pool.inUseCount != 0) {
            CVxMessageLogger().error() << "There are still " << pool.inUseCount << poolName(pool.kind)
                                       << " video file readers used by user!";
        }
    }
}

bool CVxVideoReaderPools::isCafPath(const CVxString& path)
{
    return path.endsWith(CVxString::fromLatin1(".caf"), Vx::IgnoreCase);
}

const CVxComPtr<IVxVideoFileReaderFactory>& CVxVideoReaderPools::readerFactoryFor(
    const SVxVideoReaderPool& pool, const CVxString& path)
{
    // A pool without a cafFactory sends these paths to its general factory like any other.
    if (pool.cafFactory && isCafPath(path))
        return pool.cafFactory;
    return pool.factory;
}

bool CVxVideoReaderPools::meetsRequirement(IVxVideoFileReader* reader, int requirement)
{
    const int capabilities = reader->getCapabilities();
    // Requirement bits and capability bits are numbered differently, so they can't be masked
    // against each other directly. Requirement 3 needs capabilities 2 and 8 both; requirement 0
    // accepts any reader.
    if ((requirement & VxRequireHostBuffer) && !(capabilities & kCapabilityHostBuffer))
        return false;
    return !(requirement & VxRequireHostFrames) || (capabilities & kCapabilityHostFrames);
}

SVxVideoReaderPoolEntry& CVxVideoReaderPools::addEntry(
    SVxVideoReaderPool& pool, const CVxString& path, IVxVideoFileReader* reader, bool inUse)
{
    // A list keeps its elements in place, so the pointers stored below stay valid until the entry
    // itself is erased.
    SVxVideoReaderPoolEntry& entry = pool.usage.emplace_front();
    entry.path = path;
    entry.pool = &pool;
    entry.inUse = inUse;
    // The entry holds a reference of its own beside the caller's.
    reader->AddRef();
    entry.reader.reset(reader);
    // The reader must not be registered yet: emplace would keep the older entry for that pointer.
    m_registry.emplace(reader, &entry);
    if (inUse)
        ++pool.inUseCount;
    else
        pool.idleByPath.emplace(path, &entry);
    return entry;
}

// The entry must be idle, since inUseCount goes up unconditionally; confirmPreloadedReader checks
// this before it calls.
void CVxVideoReaderPools::handOut(SVxVideoReaderPoolEntry& entry)
{
    SVxVideoReaderPool& pool = *entry.pool;
    const auto [first, last] = pool.idleByPath.equal_range(entry.path);
    // Several idle readers may share the path, so the entry is found by address; erasing by key
    // would drop the others as well.
    const auto own = std::find_if(first, last, [&](const auto& idle) { return idle.second == &entry; });
    if (own != last)
        pool.idleByPath.erase(own);
    entry.inUse = true;
    entry.preloaded = false;
    ++pool.inUseCount;
    const auto position = std::find_if(
        pool.usage.begin(), pool.usage.end(), [&](const SVxVideoReaderPoolEntry& e) { return &e == &entry; });
    // Splicing relinks the node without copying it, so pointers to the entry survive the move to
    // the front.
    pool.usage.splice(pool.usage.begin(), pool.usage, position);
}

void CVxVideoReaderPools::eraseEntry(SVxVideoReaderPoolEntry& entry)
{
    SVxVideoReaderPool& pool = *entry.pool;
    if (entry.inUse) {
        --pool.inUseCount;
    } else {
        const auto [first, last] = pool.idleByPath.equal_range(entry.path);
        const auto own = std::find_if(first, last, [&](const auto& idle) { return idle.second == &entry; });
        if (own != last)
            pool.idleByPath.erase(own);
    }
    // The registry key is read from the entry, so this has to come before the list destroys it.
    m_registry.erase(entry.reader.get());
    pool.usage.remove_if([&](const SVxVideoReaderPoolEntry& e) { return &e == &entry; });
}

CVxComPtr<IVxVideoFileReader> CVxVideoReaderPools::takeIdleReaderByPath(
    const CVxString& path, SVxVideoReaderPool& pool, const SVxReaderClip& preferred)
{
    const auto [first, last] = pool.idleByPath.equal_range(path);
    if (first == last)
        return nullptr;
    // Without a clip match, the first of the path is taken, which is where a hinted return files
    // its reader.
    auto idle = first;
    if (preferred.isKnown()) {
        const auto own = std::find_if(
            first, last, [&](const auto& candidate) { return candidate.second->clip.isSameClip(preferred); });
        if (own != last)
            idle = own;
    }
    SVxVideoReaderPoolEntry& entry = *idle->second;
    handOut(entry);
    return entry.reader;
}

CVxComPtr<IVxVideoFileReader> CVxVideoReaderPools::takeMatchingIdleReader(
    const CVxString& path, SVxVideoReaderPool& pool, int requirement, const SVxReaderClip& preferred)
{
    // The reader is already marked in use when it is tested, so eraseEntry takes it off inUseCount
    // again. Only one candidate is tried per call; other idle readers of the path stay.
    CVxComPtr<IVxVideoFileReader> reader = takeIdleReaderByPath(path, pool, preferred);
    if (!reader || meetsRequirement(reader.get(), requirement))
        return reader;
    CVxMessageLogger().info("Delete surfacetexture reader for reader host buffer");
    eraseEntry(*m_registry.at(reader.get()));
    return nullptr;
}

CVxVideoReaderPools::SCreated CVxVideoReaderPools::acquireReader(SVxVideoReaderPool& pool, const CVxString& path,
    const CVxSettingsMap& settings, const SVxAVFileInfo* fileInfo, int requirement)
{
    SCreated created;
    created.reader = takeMatchingIdleReader(path, pool, requirement);
    IVxVideoFileReaderFactory* factory = readerFactoryFor(pool, path).get();
    if (created.reader || !factory)
        return created;
    // A full pool gives up even a preloaded reader here, because a clip needs one now.
    if (pool.readerCount() >= pool.limit)
        evictIdleReaders(pool, 1, true);
    // With a budget of 32 and 20 readers in use, 12 idle ones may stay, so 15 idle ones lose up to
    // 3. Preloaded readers are spared and can keep the pool above this number.
    const int idleBudget = std::max(0, pool.idleBudget - pool.inUseCount);
    if (pool.idleCount() > idleBudget)
        evictIdleReaders(pool, pool.idleCount() - idleBudget, false);
    // Still full when no idle reader was left to close; attempted stays false, which tells this
    // apart from a failed creation.
    if (pool.readerCount() >= pool.limit)
        return created;
    created.attempted = true;
    IVxVideoFileReader* made = nullptr;
    created.result = factory->createReader(path, settings, 0, fileInfo, &made);
    if (!made) {
        // Success without a reader is turned into a failure, so that the result after an attempt
        // can be relied on.
        if (created.result == VxResultSuccess)
            created.result = VxResultFailure;
        return created;
    }
    created.reader.reset(made);
    if (created.result != VxResultSuccess) {
        // A reader that came with a failure is let go before it is registered, so the pool never
        // counts it.
        created.reader.reset();
        return created;
    }
    addEntry(pool, path, made, true);
    return created;
}

void CVxVideoReaderPools::returnReader(IVxVideoFileReader* reader, bool hinted)
{
    const auto found = m_registry.find(reader);
    // A second return would file the entry twice and count it out twice.
    if (found == m_registry.end() || !found->second->inUse)
        return;
    SVxVideoReaderPoolEntry& entry = *found->second;
    SVxVideoReaderPool& pool = *entry.pool;
    entry.inUse = false;
    --pool.inUseCount;
    // The hint places the entry before its equals, a plain emplace after them: with A and B idle,
    // C is filed as C, A, B when hinted and as A, B, C otherwise. The usage list is left alone, so
    // eviction goes by when a reader was handed out, not returned.
    if (hinted)
        pool.idleByPath.emplace_hint(pool.idleByPath.lower_bound(entry.path), entry.path, &entry);
    else
        pool.idleByPath.emplace(entry.path, &entry);
}

void CVxVideoReaderPools::evictIdleReaders(SVxVideoReaderPool& pool, int count, bool force)
{
    // Entries are collected first, because erasing one during the walk would invalidate the
    // iterator standing on it.
    std::vector<SVxVideoReaderPoolEntry*> evicted;
    for (auto entry = pool.usage.rbegin(); int(evicted.size()) < count && entry != pool.usage.rend(); ++entry) {
        if (!entry->inUse && (force || !entry->preloaded))
            evicted.push_back(&*entry);
    }
    for (SVxVideoReaderPoolEntry* entry : evicted)
        eraseEntry(*entry);
}

void CVxVideoReaderPools::destroyIdleReaders(SVxVideoReaderPool& pool)
{
    evictIdleReaders(pool, pool.idleCount(), true);
}

void CVxVideoReaderPools::destroyAllIdleReaders()
{
    for (SVxVideoReaderPool& pool : m_pools)
        destroyIdleReaders(pool);
}

bool CVxVideoReaderPools::adoptPreloadedReader(SVxVideoReaderPool& pool, const CVxString& path,
    IVxVideoFileReader* reader, const SVxReaderClip& clip, bool closeSuperseded)
{
    if (!reader)
        return false;
    // This runs before the room check, so that the places it frees count for the new reader.
    if (closeSuperseded)
        closeSupersededReaders(path);
    // Without force, one preloaded reader never pushes out another; a pool full of preloaded and
    // in-use readers refuses the new one.
    if (pool.readerCount() >= pool.limit)
        evictIdleReaders(pool, 1, false);
    if (pool.readerCount() >= pool.limit)
        return false;
    SVxVideoReaderPoolEntry& entry = addEntry(pool, path, reader, false);
    entry.preloaded = true;
    entry.clip = clip;
    return true;
}

void CVxVideoReaderPools::noteReaderClip(IVxVideoFileReader* reader, const SVxReaderClip& clip)
{
    const auto found = m_registry.find(reader);
    if (found != m_registry.end())
        found->second->clip = clip;
}

void CVxVideoReaderPools::closeSupersededReaders(const CVxString& path)
{
    for (SVxVideoReaderPool& pool : m_pools) {
        // Gathered before erasing, since eraseEntry removes from the very range being walked.
        std::vector<SVxVideoReaderPoolEntry*> superseded;
        const auto [first, last] = pool.idleByPath.equal_range(path);
        for (auto idle = first; idle != last; ++idle) {
            if (!idle->second->preloaded)
                superseded.push_back(idle->second);
        }
        for (SVxVideoReaderPoolEntry* entry : superseded)
            eraseEntry(*entry);
    }
}

void CVxVideoReaderPools::forgetPlayback()
{
    for (SVxVideoReaderPool& pool : m_pools) {
        // Entries in use are included: they lose their clip too, but stay handed out.
        for (SVxVideoReaderPoolEntry& entry : pool.usage) {
            entry.preloaded = false;
            entry.clip = SVxReaderClip();
        }
    }
}

bool CVxVideoReaderPools::confirmPreloadedReader(const CVxString& path, const SVxReaderClip& countedOn)
{
    // An unknown clip would match any reader of the path, so the narrow search is made only for a
    // known one.
    SVxVideoReaderPoolEntry* entry = countedOn.isKnown() ? findRegisteredReader(path, countedOn) : nullptr;
    if (!entry)
        entry = findRegisteredReader(path);
    if (!entry)
        return false;
    if (entry->inUse)
        return true;
    // Handing out and returning at once leaves inUseCount unchanged but moves the entry to the
    // front of both usage and its path. The mark is set afterwards because handOut clears it.
    handOut(*entry);
    returnReader(entry->reader.get(), true);
    entry->preloaded = true;
    return true;
}

SVxVideoReaderPoolEntry* CVxVideoReaderPools::findRegisteredReader(const CVxString& path, const SVxReaderClip& clip)
{
    // The map is ordered by reader pointer, so the first match is not necessarily the oldest or
    // the most recently used.
    for (const auto& registered : m_registry) {
        if (registered.second->path == path && (!clip.isKnown() || registered.second->clip.isSameClip(clip)))
            return registered.second;
    }
    return nullptr;
}

void CVxVideoReaderPools::forEachEntry(const std::function<void(const SVxVideoReaderPoolEntry&)>& visit) const
{
    // The visitor runs while usage is being walked, so it must not add or erase entries.
    for (const SVxVideoReaderPool& pool : m_pools) {
        for (const SVxVideoReaderPoolEntry& entry : pool.usage)
            visit(entry);
    }
}
