#include "platform/CurlLibrary.h"

#include <QByteArray>
#include <QtGlobal>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <optional>

namespace platform {

CurlLibrary* CurlLibrary::s_library = nullptr;

CurlLibrary::CurlLibrary()
{
    // OpenSSL's part of libcurl opens the file this names at set-up and writes every
    // connection's secrets to it; the environment does not steer the web client.
    const char* keyLog = "SSLKEYLOGFILE";
    const std::optional<QByteArray> kept =
        qEnvironmentVariableIsSet(keyLog) ? std::optional(qgetenv(keyLog)) : std::nullopt;
    qunsetenv(keyLog);
    m_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (kept)
        qputenv(keyLog, *kept);
    if (!s_library)
        s_library = this;
}

CurlLibrary::~CurlLibrary()
{
    if (s_library == this)
        s_library = nullptr;
    X509_STORE_free(m_certificates);
    if (m_ready)
        curl_global_cleanup();
}

bool CurlLibrary::Ready()
{
    return s_library && s_library->m_ready;
}

x509_store_st* CurlLibrary::SystemCertificates()
{
    if (!Ready())
        return nullptr;
    CurlLibrary& library = *s_library;
    const std::lock_guard<std::mutex> lock(library.m_certificatesLock);
    if (library.m_certificates)
        return library.m_certificates;
    // Where this libcurl reads them from, with the checks it sets.
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    const char* file = nullptr;
    const char* folder = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &file);
    curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
    X509_STORE* store = X509_STORE_new();
    const bool fromFile = store && file && X509_STORE_load_file(store, file) == 1;
    const bool fromFolder = store && folder && X509_STORE_load_path(store, folder) == 1;
    curl_easy_cleanup(easy);
    ++library.m_certificateReads;
    if (!fromFile && !fromFolder) {
        X509_STORE_free(store);
        return nullptr;
    }
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    library.m_certificates = store;
    return store;
}

int CurlLibrary::SystemCertificateReads()
{
    return s_library ? s_library->m_certificateReads : 0;
}

} // namespace platform
