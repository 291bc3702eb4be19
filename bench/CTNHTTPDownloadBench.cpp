// A large download (kind 4) from the loopback HTTPS server, our transport against libcurl's easy
// interface writing the same body into a file, in one run: rows /Tn and /curl. Each iteration opens
// a new connection (a new transport, a new curl handle) and verifies the server against the run's
// authority. The counter peak_MiB is how far the process's peak memory rose during the download
// (the server's bounded send buffer included): it stays flat however large the body is.
#include "CBenchFolder.h"
#include "CBenchPeakRise.h"
#include "CBenchTrustedAuthority.h"
#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "CTNLoopbackHttpsServer.h"
#include "VxBenchApplication.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr qint64 kDownloadBytes = 256ll << 20;

class CDownloadServer {
public:
    static CDownloadServer& instance()
    {
        static CDownloadServer server;
        return server;
    }
    QString url() const { return m_server.url(QStringLiteral("large.bin")); }
    std::string authority() const { return m_server.authorityFile().toStdString(); }
    QString target() const { return QString::fromStdString(m_folder.path() + "/large.bin"); }

private:
    CDownloadServer()
        : m_folder("tarnelo-download-bench-")
    {
        m_server.answer(QStringLiteral("large.bin"), STNScriptedReply::withPattern(kDownloadBytes));
    }

    CTNLoopbackHttpsServer m_server;
    CBenchFolder m_folder;
};

void finishRow(benchmark::State& state, double peakMiB)
{
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
    state.counters["peak_MiB"] = peakMiB;
}

void HttpsDownloadTn(benchmark::State& state)
{
    benchApplication();
    CDownloadServer& server = CDownloadServer::instance();
    const CBenchTrustedAuthority trust(QString::fromStdString(server.authority()));
    double peak = 0;
    for (auto _ : state) {
        const CBenchPeakRise rise;
        CTNHttpTaskParameter task;
        task.setTaskId(QStringLiteral("download"));
        task.setTaskType(CTNHttpTaskParameter::Download);
        task.setUrl(server.url());
        task.setFilePath(server.target());
        CTNHTTPSynchronization transport;
        transport.setTask(&task);
        transport.execute();
        peak = std::max(peak, rise.mebibytes());
        if (!task.getResponse()->success || QFileInfo(server.target()).size() != kDownloadBytes) {
            state.SkipWithError(qPrintable(task.getResponse()->errorText));
            return;
        }
        state.PauseTiming();
        QFile::remove(server.target());
        state.ResumeTiming();
    }
    finishRow(state, peak);
}

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void HttpsDownloadCurl(benchmark::State& state)
{
    // The server's sockets need the application, whichever row runs first.
    benchApplication();
    CDownloadServer& server = CDownloadServer::instance();
    const std::string url = server.url().toStdString();
    const std::string authority = server.authority();
    const std::string target = server.target().toStdString();
    double peak = 0;
    for (auto _ : state) {
        const CBenchPeakRise rise;
        std::FILE* file = std::fopen(target.c_str(), "wb");
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file);
        const CURLcode result = curl_easy_perform(curl.get());
        const bool closed = file && std::fclose(file) == 0;
        peak = std::max(peak, rise.mebibytes());
        if (result != CURLE_OK || !closed) {
            state.SkipWithError(curl_easy_strerror(result));
            return;
        }
        state.PauseTiming();
        std::remove(target.c_str());
        state.ResumeTiming();
    }
    finishRow(state, peak);
}

} // namespace

BENCHMARK(HttpsDownloadTn)->Name("HttpsDownload/Tn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HttpsDownloadCurl)->Name("HttpsDownload/curl")->Unit(benchmark::kMillisecond)->UseRealTime();
