#include "CVxTextGlyphAtlas.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"

#include <algorithm>
#include <cstdint>

namespace {

// Four pages of 1024 x 1024 hold the three layer images of several hundred glyphs at 1080p.
constexpr std::size_t kMaxPages = 4;
// Shelves are cut in steps of this many rows, so that glyphs of nearly the same height share one.
constexpr std::int32_t kShelfStep = 8;

} // namespace

CVxTextGlyphAtlas::CVxTextGlyphAtlas(std::int32_t pageSize)
    : m_context(CQelContext::GetCurrent())
    , m_pageSize(pageSize)
{
}

CVxTextGlyphAtlas::~CVxTextGlyphAtlas() = default;

void CVxTextGlyphAtlas::BeginDraw()
{
    ++m_draw;
    dropUnheldImages();
}

bool CVxTextGlyphAtlas::Place(const CVxRefPtr<CQelTexture>& image, SVxGlyphAtlasPlacement& placement)
{
    if (!image || !m_context || image->GetContext() != m_context || image->GetFormat() != QelFormatRGBA8
        || image->GetSampleCount() > 1)
        return false;
    const SQelSize size = image->GetSize();
    if (!size.IsPositive() || size.width > m_pageSize || size.height > m_pageSize)
        return false;
    auto found = m_entries.find(image.get());
    if (found == m_entries.end()) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        SPage* page = findRoom(*image, x, y);
        CQelCommandBuffer* commands = page ? copies() : nullptr;
        if (!commands)
            return false;
        commands->CopyTexture(image.get(), 0, 0, 0, 0, std::uint32_t(size.width), std::uint32_t(size.height),
            page->texture.get(), 0, 0, std::uint32_t(x), std::uint32_t(y));
        ++page->held;
        // The copy takes rows from the top; a page stored bottom-up has them the other way round.
        const std::int32_t stored = page->flipped == 1 ? m_pageSize - y - size.height : y;
        found = m_entries.emplace(image.get(), SEntry { image, page, x, stored }).first;
    }
    const SEntry& entry = found->second;
    entry.page->lastDraw = m_draw;
    placement = { entry.page->texture.get(), entry.x, entry.y, size.width, size.height, m_pageSize };
    return true;
}

void CVxTextGlyphAtlas::SubmitCopies()
{
    if (!m_copies)
        return;
    m_copies->EndBlitPass();
    m_copies->Commit();
    m_copies = nullptr;
}

void CVxTextGlyphAtlas::dropUnheldImages()
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (!entry->second.image->hasOneHolder()) {
            ++entry;
            continue;
        }
        --entry->second.page->held;
        entry = m_entries.erase(entry);
    }
    std::vector<SPage*> empty;
    for (const std::unique_ptr<SPage>& page : m_pages) {
        if (page->held == 0)
            empty.push_back(page.get());
    }
    for (SPage* page : empty)
        releasePage(page);
}

void CVxTextGlyphAtlas::releasePage(SPage* page)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();)
        entry = entry->second.page == page ? m_entries.erase(entry) : std::next(entry);
    m_pages.erase(std::find_if(
        m_pages.begin(), m_pages.end(), [page](const std::unique_ptr<SPage>& held) { return held.get() == page; }));
}

bool CVxTextGlyphAtlas::allocate(SPage& page, std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y)
{
    SShelf* best = nullptr;
    for (SShelf& shelf : page.shelves) {
        if (shelf.height >= height && shelf.x + width <= m_pageSize && (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (!best) {
        const std::int32_t rows = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
        if (page.bottom + std::min(rows, m_pageSize) > m_pageSize)
            return false;
        page.shelves.push_back({ page.bottom, std::min(rows, m_pageSize - page.bottom), 0 });
        page.bottom += page.shelves.back().height;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    return true;
}

CVxTextGlyphAtlas::SPage* CVxTextGlyphAtlas::addPage(const CQelTexture& image)
{
    auto page = std::make_unique<SPage>();
    page->flipped = image.IsFlipped();
    page->texture.reset(m_context->CreateTexture(image.GetFormat(), { m_pageSize, m_pageSize }, 1, 0));
    // Never sampled outside the images, but cleared so that no page holds stale memory. Uploaded,
    // not cleared as a render target: llvmpipe takes a texture it has drawn into for one still
    // being written, and flushes its frame each time a draw samples it.
    const std::vector<std::uint8_t> transparent(std::size_t(m_pageSize) * std::size_t(m_pageSize) * 4, 0);
    if (!page->texture
        || !m_context->UploadTextureImage(page->texture.get(), transparent.data(), m_pageSize * 4, 0, 0,
            std::uint32_t(m_pageSize), std::uint32_t(m_pageSize), 0, 0))
        return nullptr;
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

CVxTextGlyphAtlas::SPage* CVxTextGlyphAtlas::findRoom(const CQelTexture& image, std::int32_t& x, std::int32_t& y)
{
    const SQelSize size = image.GetSize();
    for (const std::unique_ptr<SPage>& page : m_pages) {
        if (page->texture->GetFormat() == image.GetFormat() && page->flipped == image.IsFlipped()
            && allocate(*page, size.width, size.height, x, y))
            return page.get();
    }
    if (m_pages.size() >= kMaxPages) {
        // The page this draw has least to do with, unless this draw already uses them all.
        SPage* oldest = nullptr;
        for (const std::unique_ptr<SPage>& page : m_pages) {
            if (page->lastDraw != m_draw && (!oldest || page->lastDraw < oldest->lastDraw))
                oldest = page.get();
        }
        if (!oldest)
            return nullptr;
        releasePage(oldest);
    }
    SPage* page = addPage(image);
    return page && allocate(*page, size.width, size.height, x, y) ? page : nullptr;
}

CQelCommandBuffer* CVxTextGlyphAtlas::copies()
{
    if (!m_copies) {
        m_copies.reset(m_context->CreateCommandBuffer());
        if (m_copies)
            m_copies->BeginBlitPass(0);
    }
    return m_copies.get();
}
