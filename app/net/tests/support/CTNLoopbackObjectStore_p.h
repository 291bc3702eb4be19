#pragma once

#include "CTNLoopbackObjectStore.h"

#include <QFile>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

class QSslSocket;

// A request head as the store reads it.
struct STNStoreRequest {
    QByteArray method;
    QString bucket;
    QString key;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray& name) const;
};

// The state the test's threads and the store's thread share, under one mutex.
class CTNLoopbackObjectStore::CPrivate {
public:
    struct SCredential {
        QByteArray secret;
        QByteArray token;
        QString bucket;
    };

    // Empty when the request is signed as the service wants it; else the error code and its status.
    QString refusal(const STNStoreRequest& request, int& status) const;
    STNStoreFault takeFault();
    // A new file in the store's folder, for one body.
    QString newFile();
    // Keeps the finished body under the object's name, replacing an earlier one.
    void keep(const QString& bucket, const QString& key, const QString& file);
    QString objectFile(const QString& bucket, const QString& key) const;
    void record(const STNStorePut& put, bool stalled);

    QTemporaryDir folder;
    QSslConfiguration tls;
    QThread thread;
    QTcpServer* listener = nullptr;
    quint16 port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QMap<QByteArray, SCredential> credentials;
    QList<STNStoreFault> faults;
    // "<bucket>/<key>" -> its file.
    QMap<QString, QString> objects;
    QList<STNStorePut> puts;
    int stalls = 0;
    int files = 0;
};

// One TLS connection of the store, on the store's thread: reads one request, streams a PUT's body
// into a file (reading no faster than it writes) or a GET's object out, answers and closes.
class CTNObjectStoreConnection : public QObject {
    Q_OBJECT
public:
    CTNObjectStoreConnection(qintptr socketDescriptor, const QSslConfiguration& tls,
        CTNLoopbackObjectStore::CPrivate* store, QObject* parent);
    ~CTNObjectStoreConnection() override;

private:
    enum class EState { Head, Body, Stalled, Answering };

    void readSome();
    bool readHead();
    void startPut();
    void readBody();
    void finishPut();
    void startGet();
    void pumpObject();
    void answer(int status, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers = {});
    void refuse(int status, const QString& code, const QString& message);
    void breakOff();

    QSslSocket* m_socket;
    CTNLoopbackObjectStore::CPrivate* m_store;
    EState m_state = EState::Head;
    QByteArray m_headBytes;
    STNStoreRequest m_request;
    STNStorePut m_put;
    STNStoreFault m_fault;
    qint64 m_length = 0;
    QString m_bodyFile;
    std::unique_ptr<QFile> m_file;
    // A slow put's bytes still to read in this piece's time, and its clock.
    qint64 m_slowAllowance = 0;
    QTimer m_slowPace;
};
