#pragma once

#include <atomic>

// A callback run once on another thread, with a flag the starter can poll.
struct CThreadTask {
    void (*callback)(void* userData) = nullptr;
    void* userData = nullptr;
    std::atomic<bool> done{false};

    void Run();
};

// Thread start routine: runs the task given as its argument.
int ThreadTaskEntry(void* task);

void SleepMs(unsigned milliseconds);
