// Texture upload and read-back of full-HD frames through the QELA OpenGL back end beside the same
// transfer in plain GL calls, on the same context and texture.
#include "CQelOglContext.h"
#include "CQelOglTexture.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Each benchmark builds its own texture and a pixel array of the same size, then moves the whole
// image between them once per iteration. Uploads read the array and read-backs overwrite it, so
// one helper serves both directions. The pixel format comes from the registrations at the end,
// which pair each library transfer with its plain GL peer. Throughput is reported in bytes, which
// lets formats of different pixel sizes be compared.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct SFrame {
    CVxRefPtr<CQelOglTexture> texture;
    // Tightly packed rows without padding; the strides and alignments used below depend on this.
    std::vector<unsigned char> pixels;
};

// On false the caller must return before its loop.
bool makeFrame(benchmark::State& state, std::int32_t format, SFrame& frame)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    frame.texture.reset(static_cast<CQelOglTexture*>(context->CreateTexture(format, { kWidth, kHeight }, 1, 0)));
    // One byte count for the whole image: at 4 bytes a pixel, 1920 * 1080 * 4 = 8,294,400. The
    // cast comes first so that the product is computed as std::size_t.
    frame.pixels.assign(std::size_t(kWidth) * kHeight * QelTextureFormatBytesPerPixel(format), 0x40);
    // Set before the loop, when the count of iterations done is still zero, hence max_iterations,
    // the number the loop is going to run.
    state.SetBytesProcessed(std::int64_t(state.max_iterations) * std::int64_t(frame.pixels.size()));
    return frame.texture->IsValid();
}

void BM_QelUpload(benchmark::State& state, std::int32_t format)
{
    SFrame frame;
    if (!makeFrame(state, format, frame))
        return;
    CQelOglContext* context = QelBenchContext();
    // Bytes from one row to the next, 7,680 for a 4-byte pixel.
    const std::int32_t stride = kWidth * frame.texture->GetBytesPerPixel();
    for (auto _ : state) {
        context->UploadTextureImage(frame.texture.get(), frame.pixels.data(), stride, 0, 0, kWidth, kHeight, 0, 0);
        // An upload can return before the GPU has the image; finishing makes the iteration cover
        // the whole transfer.
        context->GL()->glFinish();
    }
}

void BM_GLUpload(benchmark::State& state, std::int32_t format)
{
    SFrame frame;
    if (!makeFrame(state, format, frame))
        return;
    CVxOpenGLFunctionTable* gl = QelBenchContext()->GL();
    for (auto _ : state) {
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glBindTexture(GL_TEXTURE_2D, frame.texture->GetName());
        // Both formats give row lengths that are multiples of 4, so this alignment adds no padding
        // and matches the packed array.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Format and type are asked of the texture, so the call describes the array in the
        // texture's own layout.
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, frame.texture->GetPixelFormat(),
            frame.texture->GetPixelType(), frame.pixels.data());
        gl->glFinish();
    }
}

void BM_QelReadBack(benchmark::State& state, std::int32_t format)
{
    SFrame frame;
    if (!makeFrame(state, format, frame))
        return;
    CQelOglContext* context = QelBenchContext();
    const std::int32_t stride = kWidth * frame.texture->GetBytesPerPixel();
    // Writes over the array that the helper filled; its contents do not matter here, only its
    // size.
    for (auto _ : state)
        context->DownloadTextureImage(frame.texture.get(), frame.pixels.data(), stride, 0, 0, kWidth, kHeight, 0, 0);
}

void BM_GLReadBack(benchmark::State& state, std::int32_t format)
{
    SFrame frame;
    if (!makeFrame(state, format, frame))
        return;
    CQelOglContext* context = QelBenchContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    for (auto _ : state) {
        // The texture has to be attached to a framebuffer before glReadPixels can read it, and
        // that attachment is part of the timed work.
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, context->GetReadFramebuffer());
        gl->glFramebufferTexture2D(
            GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.texture->GetName(), 0);
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Needs no glFinish: a read into client memory returns only when the pixels have been
        // written there.
        gl->glReadPixels(
            0, 0, kWidth, kHeight, frame.texture->GetPixelFormat(), frame.texture->GetPixelType(), frame.pixels.data());
        // Detached again, since the framebuffer belongs to the context and outlives this run's
        // texture.
        gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
}

} // namespace

// The second argument becomes the suffix of the benchmark's name and the third is passed as its
// format.
BENCHMARK_CAPTURE(BM_QelUpload, RGBA8, QelFormatRGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GLUpload, RGBA8, QelFormatRGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelUpload, RGBA16F, QelFormatRGBA16F)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GLUpload, RGBA16F, QelFormatRGBA16F)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelReadBack, RGBA8, QelFormatRGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GLReadBack, RGBA8, QelFormatRGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QelReadBack, RGBA16F, QelFormatRGBA16F)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GLReadBack, RGBA16F, QelFormatRGBA16F)->Unit(benchmark::kMillisecond);
