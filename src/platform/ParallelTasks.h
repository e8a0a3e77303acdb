#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// Runs task(0) to task(count - 1), each exactly once, spread over the calling
// thread and up to maxThreads - 1 helper threads (fewer on a machine with
// fewer cores). Returns when all have run. The tasks must touch disjoint
// data. The first exception a task throws is rethrown here once every task
// has finished or been skipped. When no helper thread can be started, the
// calling thread runs the tasks alone.
void runParallelTasks(std::size_t count, const std::function<void(std::size_t)>& task,
                      unsigned maxThreads = 8);

}  // namespace Platform
