// A cloud project (its info file, cover, package and twenty footage files, 101 MiB in all, made
// by the loopback server as it sends them) brought down from the loopback cloud server into a draft
// folder, by the download task against libcurl's multi interface fetching the same files sixteen
// at a time, in one run: rows /Tn and /curl. Both fetch the info file first, verify the server
// against the run's authority and write every file into a folder of the run's own.
#include "CBenchFolder.h"
#include "CBenchTrustedAuthority.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNProjectDownloadTask.h"
#include "CTNProjectTaskManager.h"
#include "CTNSDKCommonInterface.h"
#include "VxBenchApplication.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both rows share one CCloudProjectSet, which is built on first use, scripts the server's answers
// and holds one home folder until the process ends. The Tn row changes the environment through
// CBenchHome, logs in and runs the event loop until the task signals its end. The curl row blocks
// in its own transfer loop and needs no such guard, since its paths and authority are passed in
// directly. After each successful iteration the files are removed with the timer paused, so the
// next one downloads everything again.
constexpr int kFootageFiles = 20;
constexpr qint64 kFootageBytes = 5ll << 20;
constexpr qint64 kPackageBytes = 1ll << 20;
// 20 * 5 MiB + 1 MiB = 105,906,176 bytes; the 4096-byte cover and the info file are left out of
// the throughput figure.
constexpr qint64 kProjectBytes = kFootageFiles * kFootageBytes + kPackageBytes;
// A long, because curl_multi_setopt is variadic and reads this option's value as a long.
constexpr long kCurlParallel = 16;
const QString kProjectUuid = QStringLiteral("6a1f3c2e-0b7d-4e1a-9c55-3d2b1a0f9e77");
const QString kDraftUuid = QStringLiteral("9D3C1B2A-4E5F-4A6B-8C7D-0E1F2A3B4C5D");

// The server and the project it holds; the drafts go under a home of the run's own while a row runs.
class CCloudProjectSet {
public:
    static CCloudProjectSet& instance()
    {
        static CCloudProjectSet set;
        return set;
    }
    QString authority() const { return m_server.authorityFile(); }
    QString url(const QString& path) const { return m_server.url(path); }
    const std::string& home() const { return m_home.path(); }
    QStringList fileUrls() const
    {
        // The package comes first, the cover second, then the clips: 22 entries, which the curl
        // row saves as file0 to file21. The info file is not listed because that row fetches it
        // beforehand.
        QStringList urls { url(QStringLiteral("p/project.project")), url(QStringLiteral("p/cover.png")) };
        for (int i = 0; i < kFootageFiles; ++i)
            urls << url(QStringLiteral("m/clip%1.mp4").arg(i));
        return urls;
    }
    SProjectInfo project() const
    {
        SProjectInfo info;
        // Matches the id 7 under which ProjectDownloadTn adds, starts and removes the task.
        info.projectId = QStringLiteral("7");
        info.uuid = kProjectUuid;
        info.draftUuid = kDraftUuid;
        info.title = QStringLiteral("Bench");
        info.infoUrl = url(QStringLiteral("p/info.json"));
        info.coverUrl = url(QStringLiteral("p/cover.png"));
        info.multiProjectUrl = url(QStringLiteral("p/project.project"));
        return info;
    }

private:
    CCloudProjectSet()
        : m_home("tarnelo-cloud-download-bench-")
    {
        QJsonArray infos;
        for (int i = 0; i < kFootageFiles; ++i) {
            const QString path = QStringLiteral("m/clip%1.mp4").arg(i);
            // Answers are registered under the path with its leading slash, while url() takes the
            // same path without it.
            m_server.answer(QLatin1Char('/') + path, STNScriptedReply::withPattern(kFootageBytes));
            infos.append(QJsonObject { { QStringLiteral("id"), QStringLiteral("F%1").arg(i) }, { QStringLiteral("url"), url(path) } });
        }
        // All the footage sits in a single group, whose ratio is also the supported and the
        // default one below.
        const QJsonArray groups { QJsonObject { { QStringLiteral("aspectRatio"), QStringLiteral("16v9") }, { QStringLiteral("infos"), infos } } };
        m_server.answer(QStringLiteral("/p/info.json"),
            STNScriptedReply::withBody(QJsonDocument(QJsonObject { { QStringLiteral("footageInfos"), groups },
                                                         { QStringLiteral("supportedAspectRatio"), QStringLiteral("16v9") },
                                                         { QStringLiteral("defaultAspectRatio"), QStringLiteral("16v9") } })
                                           .toJson(QJsonDocument::Compact)));
        m_server.answer(QStringLiteral("/p/project.project"), STNScriptedReply::withPattern(kPackageBytes));
        m_server.answer(QStringLiteral("/p/cover.png"), STNScriptedReply::withPattern(4096));
    }

    CTNLoopbackHttpsServer m_server;
    // Built from m_server, so it has to stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    CTNLoopbackCloudServer m_cloud { m_server };
    CBenchFolder m_home;
};

// The drafts root under the set's home for one row; the settings stay where they were.
class CBenchHome {
public:
    explicit CBenchHome(const std::string& home)
        : m_oldHome(qgetenv("HOME"))
        , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
        , m_oldData(qgetenv("XDG_DATA_HOME"))
    {
        // Must run before HOME is replaced: with XDG_CONFIG_HOME unset, Qt derives this location
        // from HOME, and the settings would move along with it.
        qputenv("XDG_CONFIG_HOME", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8());
        qputenv("HOME", QByteArray::fromStdString(home));
        // Set as well as HOME, since an inherited XDG_DATA_HOME would otherwise take precedence
        // over the new home.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home + "/data"));
    }
    ~CBenchHome()
    {
        restore("HOME", m_oldHome);
        restore("XDG_CONFIG_HOME", m_oldConfig);
        restore("XDG_DATA_HOME", m_oldData);
    }
    CBenchHome(const CBenchHome&) = delete;
    CBenchHome& operator=(const CBenchHome&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so both
        // end up unset here.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
    QByteArray m_oldData;
};

void ProjectDownloadTn(benchmark::State& state)
{
    benchApplication();
    CCloudProjectSet& set = CCloudProjectSet::instance();
    // Both guards last until the function returns, after logOut(); trust is then destroyed first
    // and home last.
    const CBenchHome home(set.home());
    const CBenchTrustedAuthority trust(set.authority());
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    network->setLoggedIn(QStringLiteral("bench"), QStringLiteral("B1"), QStringLiteral("T0KEN-1"));
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    for (auto _ : state) {
        CTNProjectDownloadTask* task = tasks->addDownloadTask(7);
        bool ended = false;
        bool failed = false;
        // Heard on the GUI thread, which waits for it.
        QObject receiver;
        // The receiver is declared after the flags, so it is destroyed before them in each
        // iteration; that ends the connection and drops calls still queued, which would otherwise
        // write to dead variables.
        QObject::connect(task, &CTNProjectDownloadTask::signalUpdateDownloadStatu, &receiver,
            [&](SProjectInfo, bool isFailed, bool isFinish, QString) {
                // A progress signal with both flags false leaves ended false, and the wait goes
                // on.
                ended = isFailed || isFinish;
                failed = isFailed;
            },
            Qt::QueuedConnection);
        // Follows the connection, so that even an immediate failure is heard.
        task->setProjectInfo(set.project());
        tasks->startDownloadTask(7);
        const bool done = benchPumpUntil([&] { return ended; }, 600000);
        // Done on failure and timeout too, and before the next iteration adds a task under the
        // same id.
        tasks->removeDownloadTask(7);
        if (!done || failed) {
            state.SkipWithError("the download task did not finish");
            break;
        }
        state.PauseTiming();
        // Deletes whatever folder getProjectsDir() names, so it must run while home is still in
        // force.
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        state.ResumeTiming();
    }
    network->logOut();
    state.SetBytesProcessed(state.iterations() * kProjectBytes);
}

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* file)
{
    // libcurl expects the number of bytes taken, whereas fwrite counts items. If 16384 bytes
    // arrive and only 16000 are written, the returned 16000 differs from the amount offered and
    // libcurl ends the transfer with a write error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// The easy handle is created with the object and freed with it, but file is a plain pointer that
// the row must close itself.
struct SCurlFile {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle { curl_easy_init(), &curl_easy_cleanup };
    std::FILE* file = nullptr;
};

// The file at url into path; the handle is set up but not run.
void prepareCurlFile(SCurlFile& transfer, const std::string& url, const std::string& path, const std::string& authority)
{
    transfer.file = std::fopen(path.c_str(), "wb");
    curl_easy_setopt(transfer.handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer.handle.get(), CURLOPT_CAINFO, authority.c_str());
    curl_easy_setopt(transfer.handle.get(), CURLOPT_WRITEFUNCTION, writeToFile);
    // The stream has to stay open until the transfer has ended, as writeToFile receives this
    // pointer for every block.
    curl_easy_setopt(transfer.handle.get(), CURLOPT_WRITEDATA, transfer.file);
}

void ProjectDownloadCurl(benchmark::State& state)
{
    benchApplication();
    CCloudProjectSet& set = CCloudProjectSet::instance();
    const std::string authority = set.authority().toStdString();
    const std::string folder = set.home() + "/curl";
    const std::string infoUrl = set.url(QStringLiteral("p/info.json")).toStdString();
    std::vector<std::string> urls;
    for (const QString& url : set.fileUrls())
        urls.push_back(url.toStdString());
    for (auto _ : state) {
        QDir().mkpath(QString::fromStdString(folder));
        SCurlFile info;
        prepareCurlFile(info, infoUrl, folder + "/info.json", authority);
        const CURLcode infoResult = curl_easy_perform(info.handle.get());
        std::fclose(info.file);
        if (infoResult != CURLE_OK) {
            state.SkipWithError(curl_easy_strerror(infoResult));
            break;
        }
        // Made anew in each iteration, like the easy handles, so no connection is carried over and
        // connecting is part of the measured time.
        const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
        // All 22 handles are added at once; libcurl holds back those that would need a seventeenth
        // connection until one is free.
        curl_multi_setopt(multi.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, kCurlParallel);
        std::vector<SCurlFile> transfers(urls.size());
        for (std::size_t i = 0; i < urls.size(); ++i) {
            prepareCurlFile(transfers[i], urls[i], folder + "/file" + std::to_string(i), authority);
            curl_multi_add_handle(multi.get(), transfers[i].handle.get());
        }
        // Starts at 1 only to enter the loop; curl_multi_perform then overwrites it with the
        // number of unfinished transfers.
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi.get(), &running);
            // Sleeps until there is socket activity, for at most 1000 ms, instead of spinning;
            // skipped after the last transfer so that the end is not delayed.
            if (running > 0)
                curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        bool whole = true;
        int left = 0;
        // Results are read before the handles are removed, because removal invalidates their
        // messages. One failed transfer makes whole false for good, while the loop still drains
        // the queue.
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
            whole = whole && message->msg == CURLMSG_DONE && message->data.result == CURLE_OK;
        for (SCurlFile& transfer : transfers) {
            curl_multi_remove_handle(multi.get(), transfer.handle.get());
            // fclose stands left of && so that it runs for every file even after a failure; it
            // also reports data that could not be flushed.
            whole = std::fclose(transfer.file) == 0 && whole;
        }
        if (!whole) {
            state.SkipWithError("a curl transfer failed");
            break;
        }
        state.PauseTiming();
        CBenchFolder::removeTree(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kProjectBytes);
}

} // namespace

// Wall-clock time is used in both rows because much of a download is waiting, which the thread's
// CPU time would not show.
BENCHMARK(ProjectDownloadTn)->Name("CloudProjectDownload/Tn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectDownloadCurl)->Name("CloudProjectDownload/curl")->Unit(benchmark::kMillisecond)->UseRealTime();
