// The start window filling its draft list from 500 drafts, each with a 1920 by 1080 cover, and
// painting the tiles in sight (a tile reads its cover when first painted), beside
// plain Qt doing the same reads: the index parsed with QJsonDocument, each draft folder listed and
// its documents listed by time with QDir, and each cover decoded at tile size with QImageReader.
#include "CBenchFolder.h"
#include "CTNLabelCover.h"
#include "CTNStartWindow.h"
#include "TNApplicationLook.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "VxBenchApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kDrafts = 500;
const QSize kTile(100, 100);

// The drafts under a home of the benchmark's own, so that the user's own stay untouched.
class CStartWindowDrafts {
public:
    CStartWindowDrafts()
        : m_home("tarnelo_start_window_")
        , m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", QByteArray::fromStdString(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_home.path() + "/config"));
        QList<STNDraftInfo> entries;
        QImage cover(1920, 1080, QImage::Format_RGB32);
        for (int i = 0; i < kDrafts; ++i) {
            STNDraftInfo draft;
            draft.id = newDraftId();
            draft.name = QStringLiteral("Draft %1").arg(i);
            draft.duration = 60000000 + i;
            draft.modifyTime = 1700000000000 + i * 1000;
            const QString folder = draftFolder(draft.id);
            QDir().mkpath(folder);
            QFile document(folder + QStringLiteral("/project.xml"));
            document.open(QIODevice::WriteOnly);
            document.write(QByteArray(4096 + i, 'x'));
            cover.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
            cover.save(folder + QStringLiteral("/cover.jpg"), "JPG", 85);
            entries.append(draft);
            m_folders.append(folder);
        }
        QFile index(indexPath());
        index.open(QIODevice::WriteOnly);
        index.write(draftIndexText(entries));
    }
    ~CStartWindowDrafts() { qputenv("HOME", m_oldHome); }

    QString indexPath() const
    {
        return QString::fromStdString(m_home.path()) + QStringLiteral("/Documents/TarneloProjects/draftInfo.json");
    }
    const QStringList& folders() const { return m_folders; }

private:
    CBenchFolder m_home;
    QByteArray m_oldHome;
    QStringList m_folders;
};

CStartWindowDrafts& drafts()
{
    static CStartWindowDrafts instance;
    return instance;
}

void BM_StartWindowRefresh(benchmark::State& state)
{
    if (!benchHasWidgets()) {
        state.SkipWithError("needs a display (run under tools/xvfb/run-under-xvfb)");
        return;
    }
    drafts();
    // The program's look, which every tile takes on.
    loadApplicationStyleSheet();
    setApplicationFont();
    CTNStartWindow window;
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed()) {
        if (waited.elapsed() > 10000)
            std::abort();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    auto* list = window.findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    for (auto _ : state) {
        window.refreshDraftList();
        // Until the user sees it: the list laid out and the tiles in sight painted, which reads
        // their covers.
        list->doItemsLayout();
        list->viewport()->repaint();
        if (list->count() != kDrafts)
            std::abort();
    }
    // The first tile is in sight: its cover must have been read, or the figure leaves it out.
    auto* firstCover = list->itemWidget(list->item(0))->findChild<CTNLabelCover*>(QStringLiteral("labelPreview"));
    if (!firstCover || firstCover->coverSize().isEmpty())
        std::abort();
    state.SetItemsProcessed(state.iterations() * kDrafts);
}

// The same reads with plain Qt, nothing shown.
void BM_StartWindowRefreshPlainQt(benchmark::State& state)
{
    if (!benchHasWidgets()) {
        state.SkipWithError("needs a display (run under tools/xvfb/run-under-xvfb)");
        return;
    }
    const CStartWindowDrafts& set = drafts();
    for (auto _ : state) {
        QFile index(set.indexPath());
        index.open(QIODevice::ReadOnly);
        const QJsonArray entries
            = QJsonDocument::fromJson(index.readAll()).object().value(QLatin1String("draftInfos")).toArray();
        benchmark::DoNotOptimize(entries.size());
        qint64 bytes = 0;
        for (const QString& folder : set.folders()) {
            const QDir dir(folder);
            benchmark::DoNotOptimize(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
            const QFileInfoList documents = dir.entryInfoList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Time);
            bytes += documents.isEmpty() ? 0 : documents.first().size();
            QImageReader reader(folder + QStringLiteral("/cover.jpg"));
            reader.setScaledSize(reader.size().scaled(kTile, Qt::KeepAspectRatio));
            const QImage cover = reader.read();
            if (cover.isNull())
                std::abort();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kDrafts);
}

} // namespace

BENCHMARK(BM_StartWindowRefresh)->Name("StartWindowRefresh/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWindowRefreshPlainQt)->Name("StartWindowRefresh/Qt")->Unit(benchmark::kMillisecond);
