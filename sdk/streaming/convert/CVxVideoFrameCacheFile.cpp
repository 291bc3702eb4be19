/*
 * Keeps decoded frames as a stack: append adds at the back of the index and PopVideoFrameFromCache
 * takes from the back. Frames too old to be held are written by spill at the write offset, and
 * readBack fetches them by the offset, format and line sizes noted in their index entry. Held
 * frames are the newest entries, so pops use up memory first and then read the file backwards.
 * Popping does not lower the write offset; rewind starts the file over for reuse, while clear also
 * deletes it.
 */
#include "CVxVideoFrameCacheFile_p.h"

#include "CVxMessageLogger.h"
#include "SVxImagePlanes.h"
#include "VxVideoFrameProperties.h"

#include <algorithm>
#include <cstring>

namespace {

SVxImagePlanes planesOf(IVxVideoFrame* frame)
{
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    return planes;
}

SVxImagePosition positionOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

// Bytes of a plane with its line padding: 1080 rows at a line size of 2048 take 2211840. The
// product is made in 64 bits, so large planes do not overflow an int.
std::int64_t planeBytes(int format, int height, int plane, int lineSize)
{
    return std::int64_t(VxPlaneHeightOfPixelFormat(format, height, plane)) * lineSize;
}

} // namespace

// A negative count becomes 0, which still leaves the one frame added last in memory.
CVxVideoFrameCacheFile::CVxVideoFrameCacheFile(int framesInMemory)
    : m_framesInMemory(std::max(0, framesInMemory))
{
}

CVxVideoFrameCacheFile::~CVxVideoFrameCacheFile()
{
    clear();
}

bool CVxVideoFrameCacheFile::open(const CVxString& path)
{
    m_file.setFileName(path);
    if (m_file.open(CVxIODevice::ReadWrite | CVxIODevice::Truncate))
        return true;
    CVxMessageLogger().error("open cache file failed!");
    return false;
}

// The spill comes before the new entry, so one frame more than m_framesInMemory stays held. With a
// count of 2, frames A, B and C are all held; adding D passes over C and B and spills A.
bool CVxVideoFrameCacheFile::append(IVxVideoFrame* frame, std::int64_t time)
{
    const CVxMessageLogger log;
    if (!frame) {
        log.error("input frame is null!");
        return false;
    }
    // Checked even when nothing has to be spilled yet, so a cache without a file fails at its
    // first frame and not some frames later.
    if (!m_file.isOpen()) {
        log.error("cache file not opened!");
        return false;
    }
    // The newest frames stay; the next older one still held goes to the file.
    int passed = 0;
    for (auto entry = m_index.rbegin(); entry != m_index.rend(); ++entry) {
        if (passed++ < m_framesInMemory)
            continue;
        if (!entry->frame)
            continue;
        // A failed spill returns before the index is touched: the older frame stays held and the
        // new one is not added.
        if (!spill(&*entry))
            return false;
        // One spill for each append is enough, because each append adds just one held frame.
        break;
    }
    SEntry added;
    const SVxImagePosition position = positionOf(frame);
    const SVxImagePlanes planes = planesOf(frame);
    added.pixelFormat = frame->GetPixelFormat();
    added.width = int(position.width);
    added.height = int(position.height);
    added.rotation = frame->GetDisplayRotation();
    // The line sizes are kept since the rows go to the file with their padding; without them the
    // rows could not be found again.
    std::copy(std::begin(planes.lineSize), std::end(planes.lineSize), std::begin(added.lineSizes));
    added.fullRange = frame->GetProperty(VxPropertyFullRangeYuv).toBool();
    added.colorMatrix = frame->GetProperty(VxPropertyYuvColorMatrix).toInt();
    added.time = time;
    // The entry needs a count of its own, as the caller keeps the one it came with.
    frame->AddRef();
    added.frame.reset(frame);
    m_index.push_back(std::move(added));
    return true;
}

// The offset advances and the frame is let go only after the last plane is written. After a
// failure the entry is therefore still held, and the next spill starts at the same offset over the
// partial data.
bool CVxVideoFrameCacheFile::spill(SEntry* entry)
{
    const SVxImagePlanes planes = planesOf(entry->frame.get());
    // A readBack in between moves the file position, so each spill seeks first.
    if (!m_file.seek(m_writeOffset))
        return false;
    std::int64_t written = 0;
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(entry->pixelFormat); ++plane) {
        const std::int64_t bytes = planeBytes(entry->pixelFormat, entry->height, plane, entry->lineSizes[plane]);
        // A missing plane or a line size of zero or less, as in a bottom-up image, cannot be
        // stored and fails the spill.
        if (!planes.data[plane] || entry->lineSizes[plane] <= 0
            || m_file.write(reinterpret_cast<const char*>(planes.data[plane]), bytes) != bytes)
            return false;
        written += bytes;
    }
    entry->offset = m_writeOffset;
    entry->spilledBytes = std::uint32_t(written);
    entry->frame.reset();
    m_writeOffset += written;
    return true;
}

int CVxVideoFrameCacheFile::PopVideoFrameFromCache(
    IVxVideoFrameAllocator* allocator, CVxComPtr<IVxVideoFrame>* out, std::int64_t* time)
{
    if (!out || !time)
        return Failed;
    if (m_index.empty())
        return Empty;
    // The entry leaves the index before its image is read, so after Failed the next call goes on
    // with the next older frame. The time is already set by then.
    const SEntry entry = std::move(m_index.back());
    m_index.pop_back();
    *time = entry.time;
    // A held frame is handed out as it is, the same object that was appended, without an
    // allocation or file access.
    if (entry.frame) {
        *out = entry.frame;
        return Popped;
    }
    const CVxMessageLogger log;
    if (!m_file.isOpen()) {
        log.error("PopVideoFrameFromCache the cache file is invalid!");
        return Failed;
    }
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { unsigned(entry.width), unsigned(entry.height), 0, 0 };
    if (!allocator
        || allocator->AllocateVideoFrame(entry.pixelFormat, position, { 1, 1 }, { 1, 1 }, entry.rotation, &made) < 0) {
        log.error("PopVideoFrameFromCache AllocateVideoFrame failed!");
        return Failed;
    }
    const CVxComPtr<IVxVideoFrame> frame(made);
    if (!readBack(entry, frame.get()))
        return Failed;
    // The planes in the file carry neither colour information nor time, so both are put back from
    // the index.
    frame->SetProperty(VxPropertyFullRangeYuv, CVxVariant(entry.fullRange));
    frame->SetProperty(VxPropertyYuvColorMatrix, CVxVariant(entry.colorMatrix));
    frame->SetStreamTime(entry.time);
    *out = frame;
    return Popped;
}

// Reads the planes in the order spill wrote them, from a single seek. Each plane must therefore be
// read in full, padding included, for the next one to start at the right byte.
bool CVxVideoFrameCacheFile::readBack(const SEntry& entry, IVxVideoFrame* frame)
{
    const SVxImagePlanes planes = planesOf(frame);
    if (!m_file.seek(entry.offset))
        return false;
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(entry.pixelFormat); ++plane) {
        const int stored = entry.lineSizes[plane];
        const int rows = VxPlaneHeightOfPixelFormat(entry.pixelFormat, entry.height, plane);
        const std::int64_t bytes = std::int64_t(rows) * stored;
        if (!planes.data[plane])
            return false;
        // With equal line sizes the plane is read straight into the frame in one go.
        if (stored == planes.lineSize[plane]) {
            if (m_file.read(reinterpret_cast<char*>(planes.data[plane]), bytes) != bytes)
                return false;
            continue;
        }
        // Line sizes differ: each row copies what both lines hold.
        if (m_scratch.size() < std::size_t(bytes))
            m_scratch.resize(std::size_t(bytes));
        if (m_file.read(reinterpret_cast<char*>(m_scratch.data()), bytes) != bytes)
            return false;
        // With 1920 stored and 2048 in the new frame, each row copies 1920 bytes, read at steps of
        // 1920 and written at steps of 2048. The smaller size keeps the copy inside both lines.
        const std::size_t rowBytes = std::size_t(std::min(stored, planes.lineSize[plane]));
        for (int row = 0; row < rows; ++row) {
            std::memcpy(planes.data[plane] + std::int64_t(row) * planes.lineSize[plane],
                m_scratch.data() + std::int64_t(row) * stored, rowBytes);
        }
    }
    return true;
}

int CVxVideoFrameCacheFile::heldFrameCount() const
{
    return int(std::count_if(m_index.begin(), m_index.end(), [](const SEntry& entry) { return bool(entry.frame); }));
}

// The file stays open at its old length and is overwritten from the start; the scratch buffer is
// kept too.
void CVxVideoFrameCacheFile::rewind()
{
    m_index.clear();
    m_writeOffset = 0;
}

// Also run by the destructor. The index is emptied even when no file was ever named.
void CVxVideoFrameCacheFile::clear()
{
    m_index.clear();
    m_scratch = {};
    m_writeOffset = 0;
    if (m_file.fileName().isEmpty())
        return;
    m_file.remove();
    m_file.setFileName(CVxString());
}
