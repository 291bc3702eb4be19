#pragma once

#include <QString>
#include <QUrl>

// The installation's configuration of the servers, read from the settings group "Network" on every
// call. Each value has a production key ("Network/<name>") and a test key ("Network/Test<name>");
// the test-server switch (isTestServer) picks one. Nothing has a built-in value: an unset base
// means there is no such server. Secrets and keys are never logged.
// The failure text of every request to a server that is not configured.
inline constexpr char NetworkFaultText[] = "network fault";

enum class ETNServer {
    Material, // "MaterialServer": login and the material centre
    Mall, // "MallServer": the list of all materials; under the test switch the material test base
    Cloud, // "CloudServer": cloud projects, resources and jobs
};

// The server's base, ending in "/"; empty when it is not configured or not safe to send a token or
// a password to: https, or plain http to a loopback host only (a refused base is logged once).
QUrl serverBase(ETNServer server);
// The base followed by the path; empty without a base or a path.
QUrl serverUrl(ETNServer server, const QString& path);

// The value of "Network/<name>" or "Network/Test<name>" by the test-server switch.
QString environmentSetting(const QString& name);

// What a material request is signed and identified with.
QString materialAssemblyId();
QString materialClientId();
QString materialClientSecret();
// The login's cipher key ("Network/LoginCipherKey") and the client key sent as its application id
// ("Network/ClientKey"); the same for both environments.
QString loginCipherKey();
QString loginClientKey();
