#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace tessaline::testing {

// A sanitized build runs many times slower than the real one, so speed is measured only
// without sanitizers.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Runs the work and fails when it has not finished within the limit. A reader that blocks
// cannot be stopped from outside, so the test program then ends at once with a failure
// instead of hanging the test run.
inline void FinishesWithin(std::chrono::milliseconds limit, std::function<void()> work,
                           const std::string& what) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " ms";
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    done.get();
}

}  // namespace tessaline::testing
