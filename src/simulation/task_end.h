#pragma once

namespace tessaline {

// How a simulation task ended.
enum class TaskEnd { Done, Skipped };

}  // namespace tessaline
