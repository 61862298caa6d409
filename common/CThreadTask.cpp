/*
 * Runs the callback, if any, then sets done with release order. A thread that reads true from done
 * with acquire order also sees the callback's writes.
 */
#include "common/CThreadTask.h"

#include <chrono>
#include <thread>

void CThreadTask::Run() {
    if (callback != nullptr)
        callback(userData);
    done.store(true, std::memory_order_release);
}

int ThreadTaskEntry(void* task) {
    static_cast<CThreadTask*>(task)->Run();
    return 0;
}

void SleepMs(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
