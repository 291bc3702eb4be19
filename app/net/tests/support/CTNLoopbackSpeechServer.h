#pragma once

#include "TNSpeechServiceSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class QWebSocket;
class QWebSocketServer;

// What the server does on one connection: the replies it sends once the closing frame came (or
// after the given number of frames), or a close of the connection there instead, or nothing.
struct STNSpeechScript {
    QStringList replies;
    // Counted from 1; 0 answers after the closing frame.
    int afterFrames = 0;
    bool close = false;
    bool silent = false;

    static STNSpeechScript answering(const QStringList& replies) { return { replies, 0, false, false }; }
    static STNSpeechScript closingAfter(int frames) { return { {}, frames, true, false }; }
    static STNSpeechScript silence() { return { {}, 0, false, true }; }
};

// One connection as the server saw it.
struct STNSpeechConnection {
    QUrl url;
    // Empty when the address carried a valid signature of a date within five minutes.
    QString rejection;
    int frames = 0;
    QByteArray audio;
    // What was wrong with the frames, in order.
    QStringList frameErrors;
};

// A dictation service on 127.0.0.1 for the speech tests: a secure websocket server (its authority
// made for the run) that checks the signed address the way the service does (recomputing the
// signature from the date and host it carries), checks the frames of the audio, and plays one
// script per connection (the last one again when they run out). It lives on the thread that made it, which
// must run its event loop (the client's nested wait does).
class CTNLoopbackSpeechServer : public QObject {
    Q_OBJECT

public:
    CTNLoopbackSpeechServer();
    ~CTNLoopbackSpeechServer() override;

    // The settings of a service at this server: "wss://127.0.0.1:<port>/v2/iat" with made-up
    // credentials.
    STNSpeechServiceSettings service() const;
    QString authorityFile() const;
    void setScripts(const QList<STNSpeechScript>& scripts) { m_scripts = scripts; }
    const QList<STNSpeechConnection>& connections() const { return m_connections; }

    // A reply of words (text, raw begin in 10 ms units) with the status (2 for the last reply).
    static QString wordsReply(const QList<QPair<QString, int>>& words, int status);
    static QString codeReply(int code);

private:
    void accept();
    void receive(QWebSocket* socket, int connection, const QString& text);
    void play(QWebSocket* socket, const STNSpeechScript& script);
    QString checkSignature(const QUrl& url) const;

    QTemporaryDir m_folder;
    QString m_authorityFile;
    QWebSocketServer* m_server;
    QList<STNSpeechScript> m_scripts;
    QList<STNSpeechConnection> m_connections;
};
