// A saved draft of 500 clips, each a file of its own, opened into the main edit window as the start
// window opens it (its documents brought up to date, then read into the window), offscreen, until
// its timeline editor shows every clip, beside melt loading the same edit, written as MLT XML, into
// its null consumer. Both read the edit and open its media; each of our rounds starts the SDK
// afresh with its window, as each melt run starts MLT.
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTrackListWidget.h"
#include "TNDraftUpgrade.h"
#include "TNSavedDrafts.h"
#include "VxBenchApplication.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kClips = 500;

// The draft under a home of the benchmark's own, and the same edit for melt: one track of 500
// one-second clips, each its own file, so that neither side opens a file once for many clips.
class COpenDraftBenchSet {
public:
    COpenDraftBenchSet()
        : m_home("tarnelo_open_draft_")
        , m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", QByteArray::fromStdString(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_home.path() + "/config"));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_home.path() + "/data"));
        benchApplication();
        m_draft = saveDraftWithClips(QStringLiteral("Bench"), kClips, TNDraftClipFiles::OneEach);
        if (m_draft.id.isEmpty())
            std::abort();
        m_mltPath = QString::fromStdString(m_home.path()) + QStringLiteral("/edit.mlt");
        writeMlt();
    }
    ~COpenDraftBenchSet() { qputenv("HOME", m_oldHome); }

    const STNDraftInfo& draft() const { return m_draft; }
    const QString& mltPath() const { return m_mltPath; }

private:
    void writeMlt() const
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<mlt LC_NUMERIC=\"C\">\n"
                         "<profile width=\"1280\" height=\"720\" frame_rate_num=\"25\" frame_rate_den=\"1\" "
                         "sample_aspect_num=\"1\" sample_aspect_den=\"1\" display_aspect_num=\"16\" "
                         "display_aspect_den=\"9\" progressive=\"1\"/>\n";
        for (int i = 0; i < kClips; ++i) {
            xml += QStringLiteral("<producer id=\"p%1\" in=\"0\" out=\"24\"><property name=\"resource\">%2</property>"
                                  "</producer>\n")
                       .arg(i)
                       .arg(savedDraftClipPath(i).toHtmlEscaped())
                       .toUtf8();
        }
        xml += "<playlist id=\"main\">\n";
        for (int i = 0; i < kClips; ++i)
            xml += QStringLiteral("<entry producer=\"p%1\" in=\"0\" out=\"24\"/>\n").arg(i).toUtf8();
        xml += "</playlist>\n<tractor id=\"edit\"><multitrack><track "
               "producer=\"main\"/></multitrack></tractor>\n</mlt>\n";
        QFile file(m_mltPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
            std::abort();
    }

    CBenchFolder m_home;
    QByteArray m_oldHome;
    STNDraftInfo m_draft;
    QString m_mltPath;
};

COpenDraftBenchSet& benchSet()
{
    static COpenDraftBenchSet instance;
    return instance;
}

int clipsInMainRow(CTNMainEditWindow& window)
{
    CTNTrackListWidget* rows = window.timelineWidget()->trackListWidget();
    return rows->mainTrackWidget() ? rows->getClipCount(rows->mainTrackWidget()) : 0;
}

void BM_OpenDraftIntoMainEditWindow(benchmark::State& state)
{
    const STNDraftInfo& draft = benchSet().draft();
    for (auto _ : state) {
        // As the start window opens a draft: its documents brought up to date, then opened.
        auto* window = new CTNMainEditWindow(nullptr);
        if (bringDraftUpToDate(*CTNEngineManager::instance(), draft).outcome == ETNDraftUpgrade::Unreadable
            || !window->openProject(draft.name, draft.id, QString(), QString(), false))
            std::abort();
        // Until the window is shown and its timeline editor holds every clip.
        if (!benchPumpUntil(
                [&] { return window->timelineWidget()->currentTimeline() && clipsInMainRow(*window) == kClips; },
                60000))
            std::abort();
        delete window;
    }
    state.SetItemsProcessed(state.iterations() * kClips);
}

void BM_MeltLoadsTheEditIntoItsNullConsumer(benchmark::State& state)
{
    const QString mlt = benchSet().mltPath();
    // One frame played: the edit read and every clip's media opened.
    const QStringList arguments { QStringLiteral("-silent"), mlt, QStringLiteral("out=0"), QStringLiteral("-consumer"),
        QStringLiteral("null"), QStringLiteral("real_time=0"), QStringLiteral("terminate_on_pause=1") };
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("melt"), arguments) != 0)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kClips);
}

} // namespace

BENCHMARK(BM_OpenDraftIntoMainEditWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MeltLoadsTheEditIntoItsNullConsumer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
