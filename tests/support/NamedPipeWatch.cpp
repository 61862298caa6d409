/*
 * Makes a FIFO in a private temporary folder and, only when mkfifo succeeded, starts a thread that
 * probes the FIFO until destruction. The destructor sets m_stop and joins, so the thread ends
 * after at most one more probe and a sleep of about a millisecond.
 */
#include "tests/support/NamedPipeWatch.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipeWatch::NamedPipeWatch() : m_path(m_folder.FilePath("pipe")) {
    m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
    if (m_made)
        m_watch = std::thread([this] { Watch(); });
}

NamedPipeWatch::~NamedPipeWatch() {
    m_stop = true;
    if (m_watch.joinable())
        m_watch.join();
}

void NamedPipeWatch::Watch() {
    while (!m_stop) {
        // O_NONBLOCK makes this open fail at once instead of blocking while there is no reader.
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            m_openedForReading = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
