#include "platform/BigStackThread.h"

#include <exception>

#include <pthread.h>

namespace Platform {

namespace {

struct WorkItem {
    const std::function<void()>* work;
    std::exception_ptr failure;
};

extern "C" void* runWorkItem(void* argument)
{
    WorkItem* item = static_cast<WorkItem*>(argument);
    try {
        (*item->work)();
    } catch (...) {
        item->failure = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void runWithBigStack(const std::function<void()>& work, std::size_t stackBytes)
{
    // std::thread cannot choose its stack size; pthreads can.
    WorkItem item{&work, nullptr};
    pthread_attr_t attributes;
    bool started = false;
    pthread_t thread;
    if (pthread_attr_init(&attributes) == 0) {
        if (pthread_attr_setstacksize(&attributes, stackBytes) == 0) {
            started = pthread_create(&thread, &attributes, runWorkItem, &item) == 0;
        }
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    if (item.failure) std::rethrow_exception(item.failure);
}

}  // namespace Platform
