/*
 * Records what the icon engine tells a receiver and lets a test wait for it while the GUI thread
 * runs. Both callbacks append through add() under one mutex, and waitForCalls() polls the length
 * of that list. A thumbnail can then be turned back into the number of the frame it shows.
 */
#include "IconEngineTesting.h"

#include "SVxIcon.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

std::vector<CRecordingIconGetter::SCall> CRecordingIconGetter::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::size_t CRecordingIconGetter::callCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.size();
}

bool CRecordingIconGetter::allOnGuiThread() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_allOnGuiThread;
}

void CRecordingIconGetter::onIconReady(SVxIcon* icon, std::int64_t requestId)
{
    // The image and time go into the record here; the icon pointer itself is not kept after the
    // call.
    add({ requestId, true, icon->image, icon->time });
}

void CRecordingIconGetter::onIconFailed(std::int64_t requestId)
{
    add({ requestId, false, QImage(), 0 });
}

void CRecordingIconGetter::add(SCall call)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Checked on the calling thread. One call from elsewhere turns the flag false for good.
    m_allOnGuiThread = m_allOnGuiThread && onGuiThread();
    m_calls.push_back(std::move(call));
}

void IconEngineTest::TearDown()
{
    // The engine goes first, while the base fixture is still set up.
    icons.reset();
    EngineTest::TearDown();
}

void IconEngineTest::makeIcons(int iconSize)
{
    icons = std::make_unique<CVxIconEngine>(iconSize);
}

CVxString IconEngineTest::video(const std::string& name, const STestVideoSpec& recipe)
{
    EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), recipe)) << name;
    return folder.pathOf(name);
}

bool IconEngineTest::waitForCalls(const CRecordingIconGetter& receiver, std::size_t count)
{
    return pumpUntil([&] { return receiver.callCount() >= count; });
}

int frameNumberOfThumbnail(const QImage& thumbnail)
{
    // The numbers are blocks of light and dark luma; the red channel keeps them apart as well.
    // Pixel by pixel: a whole-image conversion would run on Qt's thread pool, whose hand-overs
    // ThreadSanitizer cannot see.
    std::vector<std::uint8_t> red(std::size_t(thumbnail.width()) * std::size_t(thumbnail.height()));
    // Pixel (x, y) goes to y * width + x, with no padding between rows: at a width of 320, pixel
    // (5, 2) is at 645.
    for (int y = 0; y < thumbnail.height(); ++y) {
        for (int x = 0; x < thumbnail.width(); ++x)
            red[std::size_t(y) * std::size_t(thumbnail.width()) + std::size_t(x)]
                = std::uint8_t(qRed(thumbnail.pixel(x, y)));
    }
    return VxTestFrameNumber(red.data(), thumbnail.width(), 1);
}
