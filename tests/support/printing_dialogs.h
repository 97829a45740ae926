#pragma once

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "shell/dialogs.h"

namespace tessaline::testing {

// Writes every message to standard error; asks no one. Ending the program ends the process
// with the status at once.
class PrintingDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
        std::cerr << caption << ": " << text << "\n";
    }
    [[noreturn]] void EndProgram(int status) override {
        std::fflush(nullptr);
        std::_Exit(status);
    }
};

}  // namespace tessaline::testing
