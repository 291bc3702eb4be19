// A large file stored in the loopback object store, by the upload client (its certificate from
// the loopback cloud server, then our signed PUT streamed from the file) against libcurl putting
// the same file with the same signed headers (CURLOPT_UPLOAD reading the file), in one run: rows
// /Tn and /curl. Both verify the store against the run's authority over a new connection. The
// counter peak_MiB is how far the process's peak memory rose during the upload (the store's
// bounded buffers included): it stays flat however large the file is.
#include "CBenchFolder.h"
#include "CBenchPeakRise.h"
#include "CBenchTrustedAuthority.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackObjectStore.h"
#include "CTNUploadClient.h"
#include "TNObjectStoreRequest.h"
#include "VxBenchApplication.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// 268,435,456 bytes. Keep it a multiple of the 1 MiB piece the constructor writes: the loop there
// writes only full pieces, while the curl row announces exactly this length.
constexpr qint64 kUploadBytes = 256ll << 20;
const QString kCurlKey = QStringLiteral("resource_video/curl.mp4");

// The loopback servers and the source file, shared by both rows. m_cloud and m_store are built on
// m_server, so it must be declared before them; it is then also destroyed after them.
class CUploadStores {
public:
    static CUploadStores& instance()
    {
        // Built on the first call, which each row makes before its timed loop, so writing the
        // large file is not measured.
        static CUploadStores stores;
        return stores;
    }
    CTNLoopbackObjectStore& store() { return m_store; }
    const STNCloudStoreAccess& access() const { return m_access; }
    QString authority() const { return m_server.authorityFile(); }
    QString file() const { return QString::fromStdString(m_folder.path() + "/large.mp4"); }

private:
    CUploadStores()
        : m_folder("tarnelo-upload-bench-")
    {
        // The cloud server's access record is taken, pointed at the loopback store and handed
        // back, so the cloud server, the store's allowed keys and the curl row's signature all
        // work from the same values.
        m_access = m_cloud.store();
        m_access.endpoint = m_store.endpoint();
        m_access.host = m_store.publicBase(m_access.bucket);
        m_cloud.setStore(m_access);
        m_store.allow(m_access.accessKeyId, m_access.secretAccessKey, m_access.securityToken, m_access.bucket);
        QFile large(file());
        if (!large.open(QIODevice::WriteOnly))
            return;
        constexpr qint64 piece = 1 << 20;
        for (qint64 at = 0; at < kUploadBytes; at += piece)
            large.write(patternBytes(at, piece));
    }

    CTNLoopbackHttpsServer m_server;
    CTNLoopbackCloudServer m_cloud { m_server };
    CTNLoopbackObjectStore m_store { m_server };
    STNCloudStoreAccess m_access;
    CBenchFolder m_folder;
};

void finishRow(benchmark::State& state, double peakMiB)
{
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
    state.counters["peak_MiB"] = peakMiB;
}

void ObjectStorePutTn(benchmark::State& state)
{
    benchApplication();
    CUploadStores& stores = CUploadStores::instance();
    const CBenchTrustedAuthority trust(stores.authority());
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    network->setLoggedIn(QStringLiteral("bench"), QStringLiteral("B1"), QStringLiteral("T0KEN-1"));
    double peak = 0;
    for (auto _ : state) {
        // Built before the client, so memory the client takes from its construction on counts
        // toward the rise. The row reports the largest rise of its iterations.
        const CBenchPeakRise rise;
        CTNUploadClient client;
        bool ended = false;
        map_upload_task certificates;
        // Connected before uploadFile, so the result cannot be missed. One file goes in, so the
        // map must hold exactly one entry; any other count, or a pump that gives up, ends the row.
        QObject::connect(&client, &CTNUploadClient::signalCertificateinfo, &client, [&](const map_upload_task& result) {
            certificates = result;
            ended = true;
        });
        client.uploadFile(stores.file());
        if (!benchPumpUntil([&] { return ended; }, 600000) || certificates.size() != 1) {
            state.SkipWithError("the upload client stored nothing");
            // Leaves only the loop, so logOut and finishRow still run.
            break;
        }
        client.wait();
        peak = std::max(peak, rise.mebibytes());
        state.PauseTiming();
        stores.store().clear();
        state.ResumeTiming();
    }
    network->logOut();
    finishRow(state, peak);
}

// curl takes the result as a number of bytes, which equals fread's item count as long as size is
// 1. A result of 0 ends the body.
std::size_t readFromFile(char* data, std::size_t size, std::size_t count, void* file)
{
    return std::fread(data, size, count, static_cast<std::FILE*>(file));
}

// The head our client sends for the same object, signed the same way.
curl_slist* signedHeaders(const STNCloudStoreAccess& access)
{
    const QByteArray date = objectStoreDate(QDateTime::currentDateTimeUtc());
    const QByteArray type = "video/mp4";
    TNStoreHeaders headers { { "Date", date }, { "Content-Type", type },
        { ObjectStoreSecurityTokenHeader, access.securityToken.toLatin1() } };
    // The date signed here must be the one in the Date header. Authorization is appended only
    // afterwards, since it carries the signature and cannot be part of what is signed.
    const QByteArray signature = objectStoreSignature(access.secretAccessKey.toLatin1(), "PUT", QByteArray(), type,
        date, headers, '/' + access.bucket.toLatin1() + '/' + kCurlKey.toLatin1());
    headers.append({ "Authorization", "OSS " + access.accessKeyId.toLatin1() + ':' + signature });
    // Our client sends the body at once, without waiting for a 100 Continue.
    headers.append({ "Expect", QByteArray() });
    // curl_slist_append copies each line, so the temporaries may go; the caller frees the list.
    // Expect has nothing after its colon, which makes curl leave out its own header of that name.
    curl_slist* list = nullptr;
    for (const auto& header : headers)
        list = curl_slist_append(list, (header.first + ": " + header.second).constData());
    return list;
}

void ObjectStorePutCurl(benchmark::State& state)
{
    benchApplication();
    CUploadStores& stores = CUploadStores::instance();
    const STNCloudStoreAccess& access = stores.access();
    const std::string url
        = objectStoreUrl(access.endpoint, access.bucket, kCurlKey).toString(QUrl::FullyEncoded).toStdString();
    const std::string authority = stores.authority().toStdString();
    const std::string source = stores.file().toStdString();
    double peak = 0;
    for (auto _ : state) {
        const CBenchPeakRise rise;
        std::FILE* file = std::fopen(source.c_str(), "rb");
        // Declared before the handle so that it is freed after it: curl keeps only a pointer to
        // the list.
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
            signedHeaders(access), &curl_slist_free_all);
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readFromFile);
        curl_easy_setopt(curl.get(), CURLOPT_READDATA, file);
        curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(kUploadBytes));
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        // Without a file no transfer is tried, status stays 0 and the row reports a read error.
        const CURLcode result = file ? curl_easy_perform(curl.get()) : CURLE_READ_ERROR;
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (file)
            std::fclose(file);
        peak = std::max(peak, rise.mebibytes());
        // curl returns CURLE_OK for a completed exchange even when the answer is a 403, so the
        // status is checked as well.
        if (result != CURLE_OK || status != 200) {
            state.SkipWithError(result != CURLE_OK ? curl_easy_strerror(result) : "the store refused the put");
            break;
        }
        state.PauseTiming();
        stores.store().clear();
        state.ResumeTiming();
    }
    finishRow(state, peak);
}

} // namespace

BENCHMARK(ObjectStorePutTn)->Name("ObjectStorePut/Tn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ObjectStorePutCurl)->Name("ObjectStorePut/curl")->Unit(benchmark::kMillisecond)->UseRealTime();
