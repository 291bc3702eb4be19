#pragma once

#include "CTNHttpTaskResponse.h"

#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

class QHttpMultiPart;

// One HTTP request: what to send, how urgent it is, and its outcome (getResponse). Made by the
// requesting code without a parent and deleted by the code that handles its answer; it owns its
// response and its multipart body. The requester fills it before handing it over (to the worker
// pool or a transport) and reads it again only once it has been answered.
class CTNHttpTaskParameter : public QObject {
    Q_OBJECT
public:
    // Request kinds (taskType); 0 is "not set" and is never sent.
    enum ETaskType {
        MultipartPost = 1, // the record's multipart body
        Get = 2,
        JsonPost = 3, // jsonBody as indented UTF-8 JSON
        Download = 4, // GET into filePath
        FilePost = 5, // the whole file filePath as the body
        FilePartPost = 6, // the file filePath as the one part of a new multipart body
        BoundaryMultipartPost = 7, // the record's multipart body with the boundary "bduploadstr"
    };
    // Content kinds of addFilePart: 0 and 2 are sent as "application/octet-stream", 1 as "image/png".
    enum EContentKind { BinaryContent = 0, PngContent = 1, VideoContent = 2 };

    static constexpr int DefaultPriority = 4;
    static constexpr int DefaultTimeout = 300000;

    CTNHttpTaskParameter();
    ~CTNHttpTaskParameter() override;

    void setTaskId(const QString& taskId) { m_taskId = taskId; }
    QString getTaskId() const { return m_taskId; }
    void setTaskType(int taskType) { m_taskType = taskType; }
    int getTaskType() const { return m_taskType; }
    // The full address, query included.
    void setUrl(const QString& url) { m_url = url; }
    QString getUrl() const { return m_url; }
    // Upload source (kinds 5 and 6) or download target (kind 4).
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    QString getFilePath() const { return m_filePath; }
    // Larger values are served first.
    void setPriority(int priority) { m_priority = priority; }
    int getPriority() const { return m_priority; }
    // Milliseconds without progress after which the request fails.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    int getTimeout() const { return m_timeout; }
    CTNHttpTaskResponse* getResponse() const
    {
        m_answers.load(std::memory_order_acquire);
        return m_response.get();
    }
    // Called by the answering thread once it has written the response: whatever carries the
    // answer to the requester (a queued signal, whose hand-over ThreadSanitizer cannot see), the
    // requester's next getResponse sees every write.
    void publishResponse() { m_answers.fetch_add(1, std::memory_order_release); }

    // Appends a header, sent in this order. Empty names or values, and texts holding a line break
    // or a zero character (which would end the header early), are left out.
    void addHeader(const QString& name, const QString& value);
    QList<QPair<QString, QString>> getHeaders() const { return m_headers; }

    // The body of kind 3, from JSON text. An empty text, or one that does not parse into a
    // document, leaves the body as it was.
    void setJsonBody(const QString& text);
    QJsonDocument getJsonBody() const { return m_jsonBody; }
    QString getJsonBodyText() const;

    // Replaces the multipart body (kinds 1 and 7) with an empty form-data one.
    void newMultiPart();
    QHttpMultiPart* getMultiPart() const { return m_multiPart; }
    // A text field: the part's disposition is form-data with the name, its body the UTF-8 text.
    // False, and nothing appended, for an empty name or without a multipart body.
    bool addFormField(const QString& name, const QString& text);
    // The same with the body "true" or "false".
    bool addFormField(const QString& name, bool flag);
    // A string literal would take the flag form.
    bool addFormField(const QString& name, const char* text) = delete;
    // A file field streamed from the file; false, and nothing appended, when a text is empty, there
    // is no multipart body or the file cannot be opened.
    bool addFilePart(const QString& name, const QString& path, int contentKind);

    void setExtraValue(const QString& key, const QString& value) { m_extraValues.insert(key, value); }
    QString getExtraValue(const QString& key) const { return m_extraValues.value(key); }
    QMap<QString, QString> getExtraValues() const { return m_extraValues; }

signals:
    // The request has ended; emitted by the worker that ran it, in the worker's thread.
    void signalTaskResponse();
    // Transfer progress of kinds 4 to 7; emitted by the transport, in its thread.
    void signaldDownloadTaskProgress(QString strtaskid, qlonglong nReceivedBytes, qlonglong nTotalBytes);

private:
    QString m_taskId;
    int m_taskType = 0;
    QString m_filePath;
    QString m_url;
    QList<QPair<QString, QString>> m_headers;
    QJsonDocument m_jsonBody;
    int m_priority = DefaultPriority;
    std::unique_ptr<CTNHttpTaskResponse> m_response;
    std::atomic<int> m_answers { 0 };
    // A child of the record.
    QHttpMultiPart* m_multiPart = nullptr;
    int m_timeout = DefaultTimeout;
    QMap<QString, QString> m_extraValues;
};
