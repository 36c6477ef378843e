#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

struct x509_store_st;

namespace platform {

// libcurl's global set-up, made once at program start while no other thread runs: libcurl's
// set-up is not safe beside other threads, and it reads the environment then. The web client
// works only while one exists. It also keeps the system's certificate authorities, read at
// the first secure request and then for every one of the run (a change to them counts from
// the next start). libcurl sets its flags on that shared store at every handshake, so the
// transfers that use it stay on one thread.
class CurlLibrary
{
  public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Whether libcurl is set up for this run.
    static bool Ready();
    // The system's certificate authorities, as libcurl would read them itself; null when
    // they could not be read (SystemCertificatesProblem says why), which is not tried again.
    // Owned here: the caller takes a reference of its own.
    static x509_store_st* SystemCertificates();
    // Why the system's authorities could not be read, naming the file; empty when they were
    // or are not read yet.
    static QString SystemCertificatesProblem();
    // How often the system's certificates were read this run.
    static int SystemCertificateReads();

    // Where the system's authorities are read from: libcurl's own file and folder unless a
    // test names others (an empty one: none). Naming them, or none to go back to libcurl's,
    // drops what was read, so the next secure request reads them anew.
    struct CertificateSources
    {
        QByteArray file;
        QByteArray folder;
    };
    static void SetSystemCertificatesForTesting(std::optional<CertificateSources> sources);

  private:
    static CurlLibrary* s_library;
    bool m_ready = false;
    std::mutex m_certificatesLock;
    std::optional<CertificateSources> m_sources; // none: libcurl's
    bool m_certificatesRead = false;
    x509_store_st* m_certificates = nullptr;
    QString m_certificatesProblem;
    int m_certificateReads = 0;
};

} // namespace platform
