// The thread a query slot runs its statements on: one for all of the slot's statements, in turn.

#include "devserver/SlotWorker.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Five jobs are queued without waiting between them. The order vector and the thread-id set show
// that they run one after another on a single thread other than the caller's.
TEST(SlotWorkerTest, RunsEveryJobOnOneThreadInTurn) {
    SlotWorker worker;
    std::set<std::thread::id> threads;
    std::vector<int> order;
    for (int job = 0; job < 5; ++job)
        worker.Start([&, job] {
            threads.insert(std::this_thread::get_id());
            order.push_back(job);
        });
    worker.Wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(threads.size(), 1u) << "a thread per statement costs more than a quick statement";
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(SlotWorkerTest, AFailureComesOutOnceAndTheWorkerServesOn) {
    SlotWorker worker;
    // Wait rethrows the job's exception. WaitFor(0ms) then returns true, showing nothing is left
    // pending, and a later job still runs.
    worker.Start([] { throw std::runtime_error("broken"); });
    EXPECT_THROW(worker.Wait(), std::runtime_error);
    EXPECT_TRUE(worker.WaitFor(0ms));
    bool ran = false;
    worker.Start([&ran] { ran = true; });
    worker.Wait();
    EXPECT_TRUE(ran);
}

// The worker is destroyed while its job is blocked on the promise. The destructor must wait for
// the job to finish, so ended is true once the block is left.
TEST(SlotWorkerTest, AJobUnderWayIsWaitedFor) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> ended = false;
    {
        SlotWorker worker;
        worker.Start([released, &ended] {
            released.wait();
            std::this_thread::sleep_for(20ms);
            ended = true;
        });
        EXPECT_FALSE(worker.WaitFor(20ms)) << "the job is still running";
        release.set_value();
    }
    EXPECT_TRUE(ended) << "the worker went only after its job";
}

} // namespace
