#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CTNLoopbackHttpsServer;

// What the store does with one PUT: store it, or break it off once this many body bytes came, by
// closing the connection (Drop) or by reading nothing more and answering nothing (Stall), or store it
// read no faster than bytesPerSecond, a piece every 50 ms, as over a slow link (Slow).
struct STNStoreFault {
    enum class EKind { None, Drop, Stall, Slow };
    EKind kind = EKind::None;
    qint64 afterBytes = 0;
    qint64 bytesPerSecond = 0;
};

// One PUT as the store ended it.
struct STNStorePut {
    QString bucket;
    QString key;
    QByteArray contentType;
    // The status answered; 0 for a put broken off by a fault or by the client.
    int status = 0;
    // The error code answered ("SignatureDoesNotMatch", ...); empty for a stored object.
    QString code;
    QByteArray etag;
    qint64 received = 0;
};

// An object store on 127.0.0.1 for the upload tests and benchmarks, on a thread of its own, served
// over HTTPS with the certificate of a loopback server (so the same trust reaches both). It checks
// every PUT as the service does: the temporary credential, its token header, the date and the
// signature, recomputed from the request; it keeps the objects in files of its own (path style:
// "/<bucket>/<key>"), answers an ETag or an XML error, serves objects back by GET, and plays a fault
// on the puts scripted for it. Any thread.
class CTNLoopbackObjectStore {
public:
    explicit CTNLoopbackObjectStore(const CTNLoopbackHttpsServer& sharingCertificate);
    ~CTNLoopbackObjectStore();

    CTNLoopbackObjectStore(const CTNLoopbackObjectStore&) = delete;
    CTNLoopbackObjectStore& operator=(const CTNLoopbackObjectStore&) = delete;

    // "127.0.0.1:<port>", as a certificate names it.
    QString endpoint() const;
    // "https://127.0.0.1:<port>/<bucket>": a stored object's address is this, "/" and its key.
    QString publicBase(const QString& bucket) const;

    // A temporary credential the store accepts for puts into the bucket.
    void allow(const QString& accessKeyId, const QString& secret, const QString& token, const QString& bucket);
    // The faults the next puts play, one each in the order they arrive; later puts are stored.
    void scriptPuts(const QList<STNStoreFault>& faults);

    // The stored object's bytes; empty when there is none.
    QByteArray object(const QString& bucket, const QString& key) const;
    QStringList keys(const QString& bucket) const;
    QList<STNStorePut> puts() const;
    // Forgets every object and its file, so that a benchmark's runs do not fill the disk.
    void clear();
    // Waits until a put stalled as scripted; false when the time runs out first.
    bool waitForStall(int milliseconds) const;

    class CPrivate;

private:
    std::unique_ptr<CPrivate> d;
};
