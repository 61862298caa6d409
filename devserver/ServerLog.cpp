/*
 * Writes each line under the mutex: to the embedder's sink if set, else prefixed to standard
 * error.
 */
#include "devserver/ServerLog.h"

#include <cstdio>

void ServerLog::Write(const std::string& line) const {
    std::lock_guard lock(m_mutex);
    if (m_sink) {
        m_sink(line);
        return;
    }
    std::fprintf(stderr, "korvanta-devserver: %s\n", line.c_str());
    std::fflush(stderr);
}
