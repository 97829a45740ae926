#pragma once

namespace tessaline {

// Shows the hourglass pointer over every window of the program while it lives.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Lets the window messages that are waiting be processed (painting, input), then returns.
void ProcessPendingMessages();

}  // namespace tessaline
