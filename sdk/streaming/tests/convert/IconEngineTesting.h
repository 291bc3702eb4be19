#pragma once

// Test-only: an icon engine on the test's GUI thread, a receiver that records what reaches it, and
// media made in the test's own folder.

#include "CTemporaryFolder.h"
#include "CVxIconEngine_p.h"
#include "CVxIconGetter.h"
#include "EngineTestFixture.h"
#include "VxTestMedia.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What one receiver heard: thumbnails and failures in order, and whether all came on the GUI
// thread.
class CRecordingIconGetter : public CVxIconGetter {
public:
    struct SCall {
        std::int64_t requestId;
        bool ready;
        QImage image; // null for a failure
        std::int64_t time;
    };

    static CVxRefPtr<CRecordingIconGetter> make()
    {
        return CVxRefPtr<CRecordingIconGetter>(new CRecordingIconGetter());
    }

    std::vector<SCall> calls() const;
    std::size_t callCount() const;
    bool allOnGuiThread() const;

    void onIconReady(SVxIcon* icon, std::int64_t requestId) override;
    void onIconFailed(std::int64_t requestId) override;

private:
    void add(SCall call);

    mutable std::mutex m_mutex;
    std::vector<SCall> m_calls;
    bool m_allOnGuiThread = true;
};

class IconEngineTest : public EngineTest {
protected:
    void TearDown() override;

    // The engine with that icon size.
    void makeIcons(int iconSize);
    // A video written into the folder; a failed write fails the test.
    CVxString video(const std::string& name, const STestVideoSpec& recipe);
    // Runs the GUI thread until the receiver heard count calls.
    bool waitForCalls(const CRecordingIconGetter& receiver, std::size_t count);

    CTemporaryFolder folder;
    std::unique_ptr<CVxIconEngine> icons;
};

// The frame number a thumbnail at its frame's own size shows, -1 when it cannot be read.
int frameNumberOfThumbnail(const QImage& thumbnail);
