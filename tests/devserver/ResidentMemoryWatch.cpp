/*
 * Records resident memory at construction, then a background thread reads /proc/self/statm every 5
 * ms and raises an atomic peak. PeakGrowth reports the largest rise above that baseline, and the
 * destructor stops and joins the thread.
 */
#include "tests/devserver/ResidentMemoryWatch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <unistd.h>

ResidentMemoryWatch::ResidentMemoryWatch() : m_baseline(ResidentBytes()), m_peak(m_baseline) {
    m_sampler = std::thread([this] {
        while (!m_stop) {
            const std::size_t now = ResidentBytes();
            std::size_t peak = m_peak;
            // When an exchange fails, peak is reloaded with the stored value, so the loop ends as
            // soon as the stored peak is at least now.
            while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

ResidentMemoryWatch::~ResidentMemoryWatch() {
    m_stop = true;
    m_sampler.join();
}

std::size_t ResidentMemoryWatch::PeakGrowth() const {
    const std::size_t peak = std::max<std::size_t>(m_peak, ResidentBytes());
    return peak > m_baseline ? peak - m_baseline : 0;
}

std::size_t ResidentMemoryWatch::ResidentBytes() {
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
