/*
 * Owns libcurl's global set-up for the run, plus a shared store of the system's certificate
 * authorities that is read when first asked for. The first instance built becomes s_library, and
 * every static member goes through it; with none, Ready is false and the certificate calls return
 * null, empty or zero. SystemCertificates reads the store once under m_certificatesLock, from the
 * sources a test set or from libcurl's own CAINFO and CAPATH, and remembers either the store or
 * the failure. The testing setter drops both and clears the flag, so the next call reads again.
 */
#include "platform/CurlLibrary.h"

#include <QtGlobal>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <memory>

namespace platform {

CurlLibrary* CurlLibrary::s_library = nullptr;

namespace {

// Where this libcurl reads the authorities from.
CurlLibrary::CertificateSources LibcurlsSources()
{
    // A throwaway handle, used only to ask libcurl for its built-in defaults; if it cannot be
    // made, the empty sources make ReadCertificates report that no file is named.
    CURL* easy = curl_easy_init();
    if (!easy)
        return {};
    const char* file = nullptr;
    const char* folder = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &file);
    curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
    // The strings are copied into QByteArray before the handle is cleaned up.
    CurlLibrary::CertificateSources sources{file, folder};
    curl_easy_cleanup(easy);
    return sources;
}

// The authorities of `sources`, read as libcurl reads them: a file it names must be read, and
// so must a folder. Null, with the reason in `problem`, when they cannot be.
X509_STORE* ReadCertificates(const CurlLibrary::CertificateSources& sources, QString& problem)
{
    const auto unreadable = [&problem](const QByteArray& path) -> X509_STORE* {
        problem = QStringLiteral("the system's certificate authorities could not be read");
        if (!path.isEmpty())
            problem += QStringLiteral(" from %1").arg(QString::fromLocal8Bit(path));
        return nullptr;
    };
    if (sources.file.isEmpty() && sources.folder.isEmpty()) {
        problem = QStringLiteral("this libcurl names no file of the system's certificate "
                                 "authorities");
        return nullptr;
    }
    // The unique_ptr frees the store on every early return; it is released only once both loads
    // have succeeded.
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(),
                                                                  &X509_STORE_free);
    if (!store)
        return unreadable({});
    // The file is loaded before the folder; if either fails, the whole store is discarded and the
    // problem names the path that failed.
    if (!sources.file.isEmpty() && X509_STORE_load_file(store.get(), sources.file.constData()) != 1)
        return unreadable(sources.file);
    if (!sources.folder.isEmpty() &&
        X509_STORE_load_path(store.get(), sources.folder.constData()) != 1)
        return unreadable(sources.folder);
    // OpenSSL's flags: prefer trusted certificates while building the chain, and accept a chain
    // that ends at a trusted intermediate.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    return store.release();
}

} // namespace

CurlLibrary::CurlLibrary()
{
    // OpenSSL's part of libcurl opens the file this names at set-up and writes every
    // connection's secrets to it; the environment does not steer the web client.
    const char* keyLog = "SSLKEYLOGFILE";
    const std::optional<QByteArray> kept =
        qEnvironmentVariableIsSet(keyLog) ? std::optional(qgetenv(keyLog)) : std::nullopt;
    qunsetenv(keyLog);
    // The key-log variable is hidden only during the set-up and then restored, so the rest of the
    // process still sees it.
    m_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (kept)
        qputenv(keyLog, *kept);
    // A second instance still calls curl_global_init, which libcurl counts, but it never becomes
    // s_library.
    if (!s_library)
        s_library = this;
}

CurlLibrary::~CurlLibrary()
{
    if (s_library == this)
        s_library = nullptr;
    // X509_STORE_free does nothing when given null, so a store that was never read needs no check.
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
    if (library.m_certificatesRead)
        return library.m_certificates;
    const CertificateSources sources = library.m_sources ? *library.m_sources : LibcurlsSources();
    // The flag is set before the read, so a failure is not retried; the counter counts failed
    // attempts too.
    library.m_certificatesRead = true;
    ++library.m_certificateReads;
    library.m_certificates = ReadCertificates(sources, library.m_certificatesProblem);
    return library.m_certificates;
}

QString CurlLibrary::SystemCertificatesProblem()
{
    if (!s_library)
        return QString();
    const std::lock_guard<std::mutex> lock(s_library->m_certificatesLock);
    return s_library->m_certificatesProblem;
}

int CurlLibrary::SystemCertificateReads()
{
    return s_library ? s_library->m_certificateReads : 0;
}

void CurlLibrary::SetSystemCertificatesForTesting(std::optional<CertificateSources> sources)
{
    if (!s_library)
        return;
    CurlLibrary& library = *s_library;
    const std::lock_guard<std::mutex> lock(library.m_certificatesLock);
    library.m_sources = std::move(sources);
    // The store and its problem are dropped so that the next SystemCertificates call reads from
    // the new sources; m_certificateReads is kept, so tests can count the rereads.
    X509_STORE_free(library.m_certificates);
    library.m_certificates = nullptr;
    library.m_certificatesProblem.clear();
    library.m_certificatesRead = false;
}

} // namespace platform
