#include "CVxTextureManager.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxReleaseTextureEvent_p.h"
#include "CVxThread.h"
#include "QelTextureFormat.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int64_t kWaitBudgetMs = 400;
constexpr std::uint32_t kRenderTargetUsage = QelTextureRenderTarget;
constexpr std::uint32_t kComputeUsage = QelTextureRenderTarget | QelTextureImageLoad | QelTextureImageStore;

} // namespace

std::size_t CVxTextureManager::SKeyHash::operator()(const SKey& key) const
{
    std::size_t hash = std::hash<std::int32_t>()(key.format);
    for (std::uint32_t side : { key.width, key.height })
        hash = hash * 31 + std::hash<std::uint32_t>()(side);
    return hash;
}

CVxTextureManager::CVxTextureManager(std::uint64_t poolLimit, std::uint32_t flags)
    : m_flags(flags)
    , m_poolLimit(poolLimit)
{
}

CVxTextureManager::~CVxTextureManager()
{
    if (!m_shutDown)
        CVxMessageLogger().error("Texture manager has not been shutdown!");
}

std::uint64_t CVxTextureManager::PoolSizeOf(std::int32_t format, std::uint32_t width, std::uint32_t height)
{
    const std::uint64_t row = std::uint64_t(QelTextureFormatBytesPerPixel(format)) * width;
    return ((row + 7) & ~std::uint64_t(7)) * height;
}

bool CVxTextureManager::IsOnOwnThread() const
{
    return CVxThread::currentThread() == thread();
}

void CVxTextureManager::DeliverPostedReleases()
{
    // Releases are posted only to a bound manager; an unbound one may be used off its own thread,
    // where its queue cannot be delivered.
    if (IsThreadBound())
        CVxObject::sendPostedEvents(this, CVxReleaseTextureEvent::kType);
}

CVxRefPtr<CQelTexture> CVxTextureManager::AllocTexture(std::int32_t format, std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return nullptr;
    if (IsThreadBound() && !IsOnOwnThread()) {
        CVxMessageLogger().error("You can only allocate texture in the texture manager's thread!");
        return nullptr;
    }
    if (m_shutDown)
        return nullptr;
    DeliverPostedReleases();
    return Allocate({ format, width, height });
}

CVxRefPtr<CQelTexture> CVxTextureManager::Allocate(const SKey& key)
{
    if (CVxRefPtr<CQelTexture> found = FindFreeTexture(key))
        return found;
    const std::uint64_t need = PoolSizeOf(key.format, key.width, key.height);
    // A new texture is made whenever the pool is below its limit, even when it goes above.
    if (m_usedBytes >= m_poolLimit)
        Purge(need);
    if (m_usedBytes >= m_poolLimit) {
        bool memoryFreed = false;
        if (CVxRefPtr<CQelTexture> released = WaitForMemory(key, need, memoryFreed))
            return released;
        if (!memoryFreed)
            return nullptr;
    }
    return CreateTexture(key);
}

CVxRefPtr<CQelTexture> CVxTextureManager::WaitForMemory(const SKey& key, std::uint64_t need, bool& memoryFreed)
{
    m_wakeUp.reset();
    std::int64_t budget = kWaitBudgetMs;
    DeliverPostedReleases();
    if (CVxRefPtr<CQelTexture> found = FindFreeTexture(key))
        return found;
    for (;;) {
        Purge(need);
        if (m_usedBytes < m_poolLimit) {
            memoryFreed = true;
            return nullptr;
        }
        m_timer.start();
        const bool woken = m_wakeUp.wait(unsigned(budget));
        const std::int64_t elapsed = std::max<std::int64_t>(m_timer.elapsed(), 0);
        if (!woken || elapsed >= budget) {
            CVxMessageLogger().warning("Run out of pool memory!");
            return nullptr;
        }
        budget -= elapsed;
        DeliverPostedReleases();
        if (CVxRefPtr<CQelTexture> found = FindFreeTexture(key))
            return found;
    }
}

CVxRefPtr<CQelTexture> CVxTextureManager::CreateTexture(const SKey& key)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    const std::uint32_t usage
        = context->IsFeatureSupported(QelFeatureComputeShaders) ? kComputeUsage : kRenderTargetUsage;
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(key.format, { std::int32_t(key.width), std::int32_t(key.height) }, 1, usage));
    if (!texture)
        return nullptr;
    auto entry = std::make_unique<SEntry>();
    entry->texture = texture;
    entry->key = key;
    entry->poolSize = PoolSizeOf(key.format, key.width, key.height);
    m_usedBytes += entry->poolSize;
    m_textures.emplace(texture.get(), std::move(entry));
    Purge(0);
    return texture;
}

CVxRefPtr<CQelTexture> CVxTextureManager::FindFreeTexture(const SKey& key)
{
    const auto queue = m_freeQueues.find(key);
    if (queue == m_freeQueues.end())
        return nullptr;
    std::deque<SEntry*>& entries = queue->second;
    auto ready
        = std::find_if(entries.begin(), entries.end(), [](SEntry* entry) { return entry->texture->WaitSyncObject(0); });
    if (ready == entries.end()) {
        // A new texture is cheaper than a wait while the limit allows one.
        if (m_poolLimit >= m_usedBytes + PoolSizeOf(key.format, key.width, key.height))
            return nullptr;
        ready = entries.begin();
        (*ready)->texture->DisposeSyncObject();
    }
    SEntry* entry = *ready;
    entries.erase(ready);
    if (entries.empty())
        m_freeQueues.erase(queue);
    --m_freeCount;
    m_reuseOrder.erase(entry->reuseLink);
    entry->free = false;
    return entry->texture;
}

void CVxTextureManager::Purge(std::uint64_t need)
{
    if (m_freeCount == 0)
        return;
    const std::uint64_t target = need < m_poolLimit ? m_poolLimit - need : 0;
    while (m_usedBytes > target && !m_reuseOrder.empty()) {
        SEntry* oldest = m_reuseOrder.back();
        TakeOutOfFreeQueue(oldest);
        DestroyFreeEntry(oldest);
    }
}

void CVxTextureManager::TakeOutOfFreeQueue(SEntry* entry)
{
    const auto queue = m_freeQueues.find(entry->key);
    std::deque<SEntry*>& entries = queue->second;
    entries.erase(std::find(entries.begin(), entries.end(), entry));
    if (entries.empty())
        m_freeQueues.erase(queue);
    --m_freeCount;
    m_reuseOrder.erase(entry->reuseLink);
}

void CVxTextureManager::DestroyFreeEntry(SEntry* entry)
{
    const auto held = m_textures.find(entry->texture.get());
    std::unique_ptr<SEntry> owned = std::move(held->second);
    m_textures.erase(held);
    m_usedBytes -= owned->poolSize;
    owned->texture->DisposeSyncObject();
}

void CVxTextureManager::ReleaseTexture(CVxRefPtr<CQelTexture> texture)
{
    if (!texture)
        return;
    if (IsThreadBound() && !IsOnOwnThread()) {
        CVxObject::postEvent(this, new CVxReleaseTextureEvent(std::move(texture)));
        m_wakeUp.set();
        return;
    }
    ReturnToPool(texture.get());
}

void CVxTextureManager::ReturnToPool(CQelTexture* texture)
{
    if (m_shutDown)
        return;
    const auto held = m_textures.find(texture);
    if (held == m_textures.end() || held->second->free)
        return;
    SEntry* entry = held->second.get();
    m_freeQueues[entry->key].push_back(entry);
    ++m_freeCount;
    entry->reuseLink = m_reuseOrder.insert(m_reuseOrder.begin(), entry);
    entry->free = true;
    Purge(0);
}

void CVxTextureManager::customEvent(CVxEvent* event)
{
    if (event->type() != CVxReleaseTextureEvent::kType)
        return;
    const CVxRefPtr<CQelTexture> texture = static_cast<CVxReleaseTextureEvent*>(event)->TakeTexture();
    ReturnToPool(texture.get());
}

void CVxTextureManager::Cleanup()
{
    if (IsThreadBound() && !IsOnOwnThread()) {
        CVxMessageLogger().error("You can only cleanup in texture manager's thread!");
        return;
    }
    if (!m_shutDown)
        DestroyAllFree();
}

void CVxTextureManager::DestroyAllFree()
{
    if (m_freeQueues.empty())
        return;
    for (const auto& queue : m_freeQueues) {
        for (SEntry* entry : queue.second)
            DestroyFreeEntry(entry);
    }
    m_freeQueues.clear();
    m_freeCount = 0;
    m_reuseOrder.clear();
    if (!m_textures.empty())
        CVxMessageLogger().warning("%d textures remain in the texture manager after clean up.", int(m_textures.size()));
}

void CVxTextureManager::Shutdown()
{
    if (IsThreadBound() && !IsOnOwnThread()) {
        CVxMessageLogger().error("You can only shutdown in texture manager's thread!");
        return;
    }
    if (m_shutDown)
        return;
    DeliverPostedReleases();
    if (std::int64_t(m_textures.size()) > m_freeCount)
        CVxMessageLogger().error(
            "Some textures have not been released yet while shutting down its owner texture manager!");
    DestroyAllFree();
    m_shutDown = true;
}

void CVxTextureManager::PrintDebugInfo()
{
    if (!IsOnOwnThread()) {
        CVxMessageLogger().error("You can only print debug information in texture manager's thread!");
        return;
    }
    CVxMessageLogger().info() << "Total texture num: " << static_cast<unsigned long long>(m_textures.size())
                              << "; Free texture num " << static_cast<long long>(m_freeCount)
                              << "; Free texture group num:" << static_cast<unsigned long long>(m_freeQueues.size());
}
