#include "CVxLutTableCache_p.h"

#include "CQelContext.h"
#include "CVxLutFile_p.h"
#include "QelTextureFormat.h"
#include "VxLutTables_p.h"
#include "VxUploadQImageToTexture.h"

#include <utility>

bool VxLoadLutCube(const CVxString& path, SVxLutTable* table)
{
    CQelContext* context = CQelContext::GetCurrent();
    const CVxLutFile file(path);
    const std::uint32_t n = file.GetLevelCount();
    if (!context || !file.IsValid() || n == 0 || !file.Is3D())
        return false;
    const std::int32_t width = std::int32_t(n * n);
    table->table.reset(context->CreateTexture(QelFormatRGBA8, { width, std::int32_t(n) }, 1, 0));
    const std::int32_t shaperFormat
        = context->IsTextureFormatSupported(QelFormatR8) ? QelFormatR8 : QelFormatLuminance8;
    table->shaper.reset(context->CreateTexture(shaperFormat, { 256, 1 }, 1, 0));
    if (!table->table || !table->shaper)
        return false;
    const std::vector<std::uint8_t> texels = VxLutCubeTexels(file.GetSamples(), n);
    const std::array<std::uint8_t, 256> shaper = VxLutShaper(file.GetLevels(), n);
    if (!context->UploadTextureImage(table->table.get(), texels.data(), 4 * width, 0, 0, n * n, n, 0, 0)
        || !context->UploadTextureImage(table->shaper.get(), shaper.data(), 256, 0, 0, 256, 1, 0, 0))
        return false;
    table->levels = n;
    table->uniformLevels = VxLutLevelsUniform(file.GetLevels(), n);
    table->image = false;
    return true;
}

bool VxLoadLutImage(const CVxString& path, IVxVideoEffectResourceManager* manager, SVxLutTable* table)
{
    table->table = LoadImageTexture(path, manager);
    if (!table->table)
        return false;
    table->tiles = VxImageLutTiles(std::uint32_t(table->table->GetSize().width));
    table->image = true;
    return table->tiles > 0;
}

const SVxLutTable* CVxLutTableCache::Find(const CVxString& path, IVxVideoEffectResourceManager* manager)
{
    if (path.isEmpty())
        return nullptr;
    const auto found = m_index.find(path);
    if (found != m_index.end()) {
        m_recency.splice(m_recency.begin(), m_recency, found->second);
        return &m_recency.front().second;
    }
    SVxLutTable table;
    const bool image = path.endsWith(CVxString(".png"), Vx::IgnoreCase);
    if (!(image ? VxLoadLutImage(path, manager, &table) : VxLoadLutCube(path, &table)))
        return nullptr;
    Insert(path, std::move(table));
    return &m_recency.front().second;
}

void CVxLutTableCache::Insert(const CVxString& path, SVxLutTable table)
{
    const auto stored = m_index.find(path);
    if (stored != m_index.end()) {
        m_recency.erase(stored->second);
        m_index.erase(stored);
    }
    m_recency.emplace_front(path, std::move(table));
    m_index[path] = m_recency.begin();
    while (m_recency.size() > kLimit) {
        m_index.erase(m_recency.back().first);
        m_recency.pop_back();
    }
}

void CVxLutTableCache::Clear()
{
    m_index.clear();
    m_recency.clear();
}
