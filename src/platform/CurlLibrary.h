#pragma once

#include <mutex>

struct x509_store_st;

namespace platform {

// libcurl's global set-up, made once at program start while no other thread runs: libcurl's
// set-up is not safe beside other threads, and it reads the environment then. The web client
// works only while one exists. It also keeps the system's certificate authorities, read at
// the first secure request and then for every one of the run.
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
    // none could be read. Owned here: the caller takes a reference of its own.
    static x509_store_st* SystemCertificates();
    // How often the system's certificates were read this run.
    static int SystemCertificateReads();

  private:
    static CurlLibrary* s_library;
    bool m_ready = false;
    std::mutex m_certificatesLock;
    x509_store_st* m_certificates = nullptr;
    int m_certificateReads = 0;
};

} // namespace platform
