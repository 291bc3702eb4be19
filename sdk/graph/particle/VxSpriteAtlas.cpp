/*
 * Packs the images of an emitter's sources into one texture of equal square cells and hands out
 * the textures an effect needs. For each render state the cache is asked first; on a miss the
 * sources are decoded, a grid is laid out, the images are painted on a canvas and the canvas is
 * uploaded. Rectangles are recorded in source and frame order while painting, so a source's index
 * selects its frames. The work creates GPU objects, so it needs the effect's context current.
 */
#include "VxSpriteAtlas.h"

#include "CVxCafFile.h"
#include "CVxImageTextureCache.h"
#include "CVxMessageLogger.h"
#include "CVxParticleSystemContext.h"
#include "SVxParticleSystemDesc.h"
#include "VxImageReading.h"
#include "VxUploadQImageToTexture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Compared with the canvas size at four bytes per pixel; a canvas of exactly this size still
// passes.
constexpr std::int64_t kAtlasMaximumBytes = 256LL * 1024 * 1024;

// The pictures of one source and how they play.
struct SAtlasSource {
    // An image that could not be read stays in the list as a null one, so positions keep matching
    // frame numbers.
    std::vector<QImage> images;
    float frameRate = 0;
    std::int32_t loopMode = 0;
};

SAtlasSource loadAtlasSource(const CVxString& resourceFolder, const CVxString& source)
{
    SAtlasSource loaded;
    // The description kept only names that stay inside the folder.
    const CVxString path = resourceFolder + source;
    if (source.endsWith(CVxString(".caf"), Vx::IgnoreCase)) {
        CVxCafFile file(path, 0);
        // A file that does not open or has no frames gives a source without images, which later
        // has no rectangles.
        if (!file.isOpen() || file.frameCount() == 0)
            return loaded;
        for (std::uint32_t i = 0; i < file.frameCount(); ++i)
            loaded.images.push_back(file.frameImage(int(i)));
        const SVxRational rate = file.frameRate();
        // A zero denominator gives rate 0, a still image, instead of a division by zero.
        loaded.frameRate = rate.den == 0 ? 0.0f : float(rate.num) / float(rate.den);
        loaded.loopMode = file.defaultLoopMode();
        return loaded;
    }
    loaded.images.push_back(VxReadImageFromFile(path, true, QSize(), 0));
    return loaded;
}

// The order of the sources is part of the key, because the atlas keeps its frames in that order.
CVxString atlasKey(const SVxParticleEmitterDesc& description, const CVxString& resourceFolder)
{
    CVxString key = resourceFolder;
    for (const CVxString& source : description.sources)
        key += CVxChar(':') + source;
    return key;
}

// Works in two passes: the first counts the readable images and finds the cell size, the second
// paints them. Returns nothing when the layout, the canvas or the upload fails.
std::optional<SVxSpriteAtlas> buildAtlas(const std::vector<SAtlasSource>& sources,
    IVxVideoEffectResourceManager* manager, std::int32_t maxTextureSize)
{
    std::int32_t count = 0;
    std::int32_t cell = 0;
    for (const SAtlasSource& source : sources) {
        for (const QImage& image : source.images) {
            if (image.isNull())
                continue;
            ++count;
            // The longest side of any image becomes the side of every cell.
            cell = std::max({ cell, image.width(), image.height() });
        }
    }
    const std::optional<SVxAtlasLayout> layout = VxLayoutSpriteAtlas(count, cell, maxTextureSize);
    if (!layout)
        return std::nullopt;
    QImage canvas(layout->width, layout->height, QImage::Format_RGBA8888_Premultiplied);
    // Also the way out when no image was readable: the layout is then 0 x 0, which makes a null
    // canvas.
    if (canvas.isNull())
        return std::nullopt;
    // A new QImage holds undefined pixels, and the gaps between cells are never painted.
    canvas.fill(Qt::transparent);
    SVxSpriteAtlas atlas;
    {
        // The inner scope ends the painter before the canvas is uploaded.
        QPainter painter(&canvas);
        // Source mode copies the pixels with their alpha instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const std::int32_t pitch = layout->pitch;
        const std::int32_t side = layout->cell;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t rowBottom = pitch;
        for (const SAtlasSource& source : sources) {
            // Once the rows have run out, the remaining sources get no entry in the frames.
            if (rowBottom > layout->height)
                break;
            SVxSpriteFrames frames;
            frames.frameRate = source.frameRate;
            frames.loopMode = source.loopMode;
            for (const QImage& image : source.images) {
                if (image.isNull()) {
                    // An empty rectangle holds the place of an unreadable image, so later frames
                    // of the source keep their index.
                    frames.rects.push_back({ 0, 0, 0, 0 });
                    continue;
                }
                // The next cell would cross the right edge, so painting moves to the start of a
                // new row.
                if (x + pitch > layout->width) {
                    y = rowBottom;
                    rowBottom = y + pitch;
                    x = 0;
                    if (rowBottom > layout->height)
                        break;
                }
                if (image.width() == side && image.height() == side)
                    painter.drawImage(x, y, image);
                else
                    painter.drawImage(QRect(x, y, side, side), image);
                const float w = float(layout->width);
                const float h = float(layout->height);
                // The rectangle spans the cell but not the gap after it, in fractions of the
                // canvas.
                frames.rects.push_back({ float(x) / w, float(y) / h, float(x + side) / w, float(y + side) / h });
                x += pitch;
            }
            atlas.frames.push_back(std::move(frames));
        }
    }
    atlas.texture = UploadQImageToTexture(canvas, manager);
    if (!atlas.texture)
        return std::nullopt;
    return atlas;
}

void acquireTexture(SVxParticleRenderState& state, CVxImageTextureCache& imageCache, CVxAtlasCache& atlasCache,
    std::int32_t maxTextureSize, IVxVideoEffectResourceManager* manager, const CVxString& resourceFolder)
{
    const SVxParticleEmitterDesc& description = *state.description;
    if (description.sources.empty())
        return;
    // The colour texture is made for the Table and Rotation modes only.
    if (state.renderMode != SVxParticleRenderState::Simple && description.colorAnimation)
        state.GetColorTexture();
    if (description.usesAtlas) {
        std::optional<SVxSpriteAtlas> atlas
            = VxGetSpriteAtlas(description, atlasCache, manager, maxTextureSize, resourceFolder);
        // A failed build replaces any earlier atlas with an empty one, without texture or frames.
        state.atlas = atlas ? *atlas : SVxSpriteAtlas();
        return;
    }
    CVxRefPtr<CQelTexture> texture;
    imageCache.GetTexture(resourceFolder + description.sources.front(), &texture, nullptr);
}

} // namespace

// Finds a grid for count square cells within limit. With limit 2048, 100 cells of 64 go 31 to a
// row, in a canvas of 2015 x 260.
std::optional<SVxAtlasLayout> VxLayoutSpriteAtlas(std::int32_t count, std::int32_t cell, std::int32_t limit)
{
    SVxAtlasLayout layout;
    if (count <= 0)
        return layout;
    layout.cell = cell;
    // One spare pixel to the right of and below each cell separates it from its neighbours.
    layout.pitch = cell + 1;
    std::int64_t width = std::int64_t(count) * layout.pitch;
    std::int64_t height = layout.pitch;
    if (width > limit) {
        std::int32_t perRow = limit / layout.pitch;
        // The cells do not fit in a square grid, so they shrink: 1000 cells of 100 become 63, with
        // a pitch of 64 and 32 to a row. A cell wider than the limit gives perRow 0 and also lands
        // here, which keeps the division below from a zero.
        if (std::int64_t(perRow) * perRow < count) {
            const std::int32_t shrunk = std::int32_t(float(limit) / std::sqrt(float(count)) - 1.0f);
            if (shrunk <= 0) {
                CVxMessageLogger().error("We can't allocate a texture to store all the sprite images!");
                return std::nullopt;
            }
            layout.cell = shrunk;
            layout.pitch = shrunk + 1;
            perRow = limit / layout.pitch;
        }
        width = std::int64_t(perRow) * layout.pitch;
        // Rounds up, so a partly filled last row gets its full height.
        height = (std::int64_t(count) + perRow - 1) / perRow * layout.pitch;
    }
    if (width * height * 4 > kAtlasMaximumBytes) {
        CVxMessageLogger().error("We can't allocate a texture to store all the sprite images!");
        return std::nullopt;
    }
    layout.width = std::int32_t(width);
    layout.height = std::int32_t(height);
    return layout;
}

// On a hit no file is read. A failure is not cached, so the next call decodes the sources again.
std::optional<SVxSpriteAtlas> VxGetSpriteAtlas(const SVxParticleEmitterDesc& description, CVxAtlasCache& cache,
    IVxVideoEffectResourceManager* manager, std::int32_t maxTextureSize, const CVxString& resourceFolder)
{
    const CVxString key = atlasKey(description, resourceFolder);
    if (const SVxSpriteAtlas* cached = cache.Find(key))
        return *cached;
    std::vector<SAtlasSource> sources;
    for (const CVxString& source : description.sources)
        sources.push_back(loadAtlasSource(resourceFolder, source));
    std::optional<SVxSpriteAtlas> atlas = buildAtlas(sources, manager, maxTextureSize);
    if (atlas)
        cache.Insert(key, *atlas);
    return atlas;
}

// Walks the emitters and their sub-emitter groups. A group has one render state for all its
// emitters and is skipped while it has none.
void VxAcquireParticleTextures(CVxParticleSystemContext& context, CVxImageTextureCache& imageCache,
    CVxAtlasCache& atlasCache, std::int32_t maxTextureSize, IVxVideoEffectResourceManager* manager,
    const CVxString& resourceFolder)
{
    for (const std::unique_ptr<CVxParticleEmitter>& emitter : context.emitters()) {
        acquireTexture(emitter->renderState(), imageCache, atlasCache, maxTextureSize, manager, resourceFolder);
        for (const std::unique_ptr<SVxSubEmitterGroup>& group : emitter->subEmitterGroups()) {
            if (!group->emitters.empty())
                acquireTexture(group->renderState, imageCache, atlasCache, maxTextureSize, manager, resourceFolder);
        }
    }
}
