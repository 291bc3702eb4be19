#pragma once

// The material server of the clip animation lists on the loopback: each list's materials with
// their covers and packages, trusted and named through the settings the program reads, and the
// material folder emptied before and after.
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

class CAnimationMaterialServer {
public:
    // listKind: the animation list's kind on the server (1 in, 2 out, 3 combined).
    struct SMaterial {
        QString id;
        QString name;
        int listKind;
        QColor cover;
        // The file served as the material's package, under its own suffix as the server names
        // packages after their kind (".captioncontext" for a bubble).
        QString packageFile;
        // Its package takes the "Post" parameters.
        bool postPackage = false;
    };

    static constexpr const char* kListPath = "/materialcenter/mall/custom/listAllAssemblyMaterial";

    CAnimationMaterialServer()
    {
        trustTestAuthority(m_server);
        setSettingValue(QStringLiteral("Network/MaterialServer"), m_server.baseUrl());
        setSettingValue(QStringLiteral("Network/MallServer"), m_server.baseUrl());
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
    }
    ~CAnimationMaterialServer()
    {
        setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
        setSettingValue(QStringLiteral("Network/MallServer"), QString());
        CTNHttpThreadManager::destroyInstance();
        forgetTestAuthority();
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
    }
    CAnimationMaterialServer(const CAnimationMaterialServer&) = delete;
    CAnimationMaterialServer& operator=(const CAnimationMaterialServer&) = delete;

    // Each list asks with its kind and gets its own materials.
    void serve(const QList<SMaterial>& materials)
    {
        for (const SMaterial& material : materials) {
            QImage cover(90, 90, QImage::Format_RGB32);
            cover.fill(material.cover);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            cover.save(&buffer, "PNG");
            m_server.answer(QStringLiteral("/c/%1.png").arg(material.id), STNScriptedReply::withBody(png, "image/png"));
            QFile package(material.packageFile);
            package.open(QIODevice::ReadOnly);
            m_server.answer(QLatin1Char('/') + packagePathOf(material),
                STNScriptedReply::withBody(package.readAll(), "application/octet-stream"));
        }
        m_server.answerWith(QLatin1String(kListPath), [this, materials](const STNRecordedRequest& request) {
            QStringList entries;
            for (const SMaterial& material : materials)
                if (QString::number(material.listKind) == request.query.queryItemValue(QStringLiteral("kind")))
                    entries << QStringLiteral(R"({"uuid":"%1","displayName":"%2","displayNameZhCn":"%2","version":1,)"
                                              R"("isPostPackage":%3,"coverUrl":"%4","packageUrl":"%5"})")
                                   .arg(material.id, material.name, QString::number(int(material.postPackage)),
                                       m_server.url(QStringLiteral("c/%1.png").arg(material.id)),
                                       m_server.url(packagePathOf(material)));
            return STNScriptedReply::withBody(QStringLiteral(R"({"code":0,"data":{"total":%1,"elements":[%2]}})")
                                                  .arg(entries.size())
                                                  .arg(entries.join(QLatin1Char(',')))
                                                  .toUtf8());
        });
    }

    CTNLoopbackHttpsServer& server() { return m_server; }

private:
    static QString packagePathOf(const SMaterial& material)
    {
        return QStringLiteral("p/%1.%2").arg(material.id, QFileInfo(material.packageFile).suffix());
    }

    CTNLoopbackHttpsServer m_server;
};
