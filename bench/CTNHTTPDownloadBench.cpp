// A large download (kind 4) from the loopback HTTPS server, our transport against libcurl's easy
// interface writing the same body into a file, in one run: rows /Tn and /curl. Each iteration opens
// a new connection (a new transport, a new curl handle) and verifies the server against the run's
// authority. The counter peak_MiB is how far the process's peak memory rose during the download
// (the server's bounded send buffer included): it stays flat however large the body is.
#include "CBenchFolder.h"
#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "CTNLoopbackHttpsServer.h"
#include "TNAppSettings.h"
#include "TNNetworkTrust.h"
#include "VxBenchApplication.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr qint64 kDownloadBytes = 256ll << 20;

// The process's resident and peak memory in KiB, from /proc/self/status.
long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// Measures the rise of peak memory over one download: the peak is reset to the current size first.
class CPeakRise {
public:
    CPeakRise()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = statusKiB("VmRSS");
    }
    double mebibytes() const { return double(statusKiB("VmHWM") - m_start) / 1024.0; }

private:
    long m_start = 0;
};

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

// Trusts the server's authority through the program's setting for one row, then restores it.
class CTrustedAuthority {
public:
    explicit CTrustedAuthority(const QString& file)
        : m_previous(getSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QVariant()).toString())
    {
        setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), file);
    }
    ~CTrustedAuthority() { setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), m_previous); }

private:
    QString m_previous;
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
    const CTrustedAuthority trust(QString::fromStdString(server.authority()));
    double peak = 0;
    for (auto _ : state) {
        const CPeakRise rise;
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
    CDownloadServer& server = CDownloadServer::instance();
    const std::string url = server.url().toStdString();
    const std::string authority = server.authority();
    const std::string target = server.target().toStdString();
    double peak = 0;
    for (auto _ : state) {
        const CPeakRise rise;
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
