#pragma once

#include "CQelCommandBuffer.h"
#include "CQelTexture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CQelContext;

// Where a glyph image lies in an atlas page: its texel box in the page's stored rows, along which
// texture coordinates run, and the page's size. A page holds images stored one way up only, so an
// image keeps the texture coordinates it has on its own.
struct SVxGlyphAtlasPlacement {
    CQelTexture* page = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pageSize = 0;
};

// Copies of glyph images in shared pages, so that the quads of one layer draw with one texture
// bound. An image is copied the first time it is placed and known by its texture from then on: the
// glyph cache makes a new texture whenever an image changes, and an image nobody else holds any
// more is dropped. Pages only fill up; a page is released once nothing in it is held, or when the
// pages are all taken and it holds nothing the current draw placed. A released page stays alive
// for the command buffers that already draw from it.
//
// Threads: the rendering thread of the context current at construction, like the glyph cache.
class CVxTextGlyphAtlas {
public:
    explicit CVxTextGlyphAtlas(std::int32_t pageSize);
    ~CVxTextGlyphAtlas();
    CVxTextGlyphAtlas(const CVxTextGlyphAtlas&) = delete;
    CVxTextGlyphAtlas& operator=(const CVxTextGlyphAtlas&) = delete;

    // Starts a caption's draw: what it places from now on is kept until the next call.
    void BeginDraw();
    // False, with nothing placed, when the image has no room in any page or cannot be copied.
    bool Place(const CVxRefPtr<CQelTexture>& image, SVxGlyphAtlasPlacement& placement);
    // Submits the copies made since the last call; they must reach the pages before the draws
    // recorded against them run.
    void SubmitCopies();

    std::size_t PageCount() const { return m_pages.size(); }

private:
    struct SShelf {
        std::int32_t y = 0;
        std::int32_t height = 0;
        std::int32_t x = 0;
    };
    struct SPage {
        CVxRefPtr<CQelTexture> texture;
        std::vector<SShelf> shelves;
        std::int32_t bottom = 0;
        std::int32_t flipped = 0; // of every image in it
        std::int32_t held = 0; // images placed in it that are still in the map
        std::uint64_t lastDraw = 0;
    };
    struct SEntry {
        CVxRefPtr<CQelTexture> image;
        SPage* page = nullptr;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    void dropUnheldImages();
    void releasePage(SPage* page);
    bool allocate(SPage& page, std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y);
    SPage* addPage(const CQelTexture& image);
    SPage* findRoom(const CQelTexture& image, std::int32_t& x, std::int32_t& y);
    CQelCommandBuffer* copies();

    CQelContext* m_context;
    std::int32_t m_pageSize;
    std::uint64_t m_draw = 0;
    std::vector<std::unique_ptr<SPage>> m_pages;
    std::unordered_map<CQelTexture*, SEntry> m_entries;
    CVxRefPtr<CQelCommandBuffer> m_copies;
};
