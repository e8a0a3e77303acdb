#include "platform/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace Platform {

namespace {

// The cores this process may run on: a CPU set or affinity mask (taskset, a
// container's cpuset) can allow fewer than the machine has.
unsigned usableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void runParallelTasks(std::size_t count, const std::function<void(std::size_t)>& task, unsigned maxThreads)
{
    if (count == 0) return;
    static const unsigned cores = usableCores();
    const std::size_t threads = std::min<std::size_t>({count, cores, std::max(1u, maxThreads)});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorLock;
    // Each thread takes the next task not yet taken, so a slow task does not
    // hold up the ones behind it; after a failure the rest are skipped.
    auto work = [&]() {
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(errorLock);
                if (!firstError) firstError = std::current_exception();
                failed = true;
            }
        }
    };

    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (...) {
            // No thread (or no memory for one): the threads started so far
            // and this one share the tasks. Nothing may leave here while
            // helpers run, as they work on this frame's variables.
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace Platform
