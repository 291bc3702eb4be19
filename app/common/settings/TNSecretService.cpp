#include "TNSecretService_p.h"

#include "CVxMessageLogger.h"

// GLib's D-Bus headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace {

const SecretSchema* passwordSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema filled {};
        filled.name = "org.zelvan.Tarnelo.Password";
        filled.flags = SECRET_SCHEMA_NONE;
        filled.attributes[0] = { "entry", SECRET_SCHEMA_ATTRIBUTE_STRING };
        return filled;
    }();
    return &schema;
}

// Logs the failure of an operation on an entry (GLib's message names the service's complaint,
// never the secret) and frees it. Answers whether there was one.
bool failed(GError* error, const char* operation, const char* entry)
{
    if (!error)
        return false;
    CVxMessageLogger().warning("TARNELLoger:%s \"%s\": %s", operation, entry, error->message);
    g_error_free(error);
    return true;
}

} // namespace

STNSecretLookup lookupSecret(const char* entry)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(passwordSchema(), nullptr, &error, "entry", entry, nullptr);
    STNSecretLookup lookup;
    if (failed(error, "lookupSecret", entry))
        return lookup;
    lookup.reached = true;
    if (!secret)
        return lookup;
    lookup.found = true;
    lookup.secret = QString::fromUtf8(secret);
    secret_password_free(secret);
    return lookup;
}

bool storeSecret(const char* entry, const QString& secret)
{
    GError* error = nullptr;
    const QByteArray label = QByteArrayLiteral("Tarnelo ") + entry;
    secret_password_store_sync(passwordSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        secret.toUtf8().constData(), nullptr, &error, "entry", entry, nullptr);
    return !failed(error, "storeSecret", entry);
}

bool clearSecret(const char* entry)
{
    GError* error = nullptr;
    secret_password_clear_sync(passwordSchema(), nullptr, &error, "entry", entry, nullptr);
    return !failed(error, "clearSecret", entry);
}
