#pragma once

namespace tessaline {

// Holds a busy flag set for as long as one command runs, so that a command that arrives in
// the meantime (from a wait's nested event loop) can see it and be dropped.
class BusyFrame {
  public:
    explicit BusyFrame(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyFrame() { busy_ = false; }
    BusyFrame(const BusyFrame&) = delete;
    BusyFrame& operator=(const BusyFrame&) = delete;

  private:
    bool& busy_;
};

}  // namespace tessaline
