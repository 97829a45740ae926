#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/helpers.h"

namespace tessaline {

// The screen windows open on a screen, by number from 1: a window that opens takes the lowest
// free number, and closing a number frees it. Each number holds the WINOPEN line (its index
// among the screen's windows, from 1) that opened it.
class ScreenWindows {
  public:
    static constexpr int kCount = 10;

    // The number the next window takes, 0 when all are in use.
    int NextFree() const { return FirstFree(windows_); }
    void Open(int number, std::int16_t window) { windows_[Slot(number)] = window; }
    // The window open under the number, 0 when none is or the number is out of range.
    std::int16_t OpenAt(int number) const {
        return number < 1 || number > kCount ? 0 : windows_[Slot(number)];
    }
    void Close(int number) { windows_[Slot(number)] = 0; }

  private:
    static std::size_t Slot(int number) { return static_cast<std::size_t>(number - 1); }

    std::array<std::int16_t, kCount> windows_{};
};

}  // namespace tessaline
