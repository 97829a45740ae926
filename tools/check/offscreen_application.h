#pragma once

#include <QGuiApplication>
#include <array>
#include <optional>
#include <string>

namespace tessaline::check {

// Qt's fonts and painter need an application object, though the checker shows nothing: this
// starts one on the "offscreen" platform (no display needed) unless one runs already, and ends
// it with itself. Its command line lives as long as the object, as Qt requires.
class OffscreenApplication {
  public:
    OffscreenApplication() {
        if (QGuiApplication::instance() == nullptr) {
            application_.emplace(argc_, arguments_.data());
        }
    }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

  private:
    std::string program_ = "tessaline-check";
    std::string platform_option_ = "-platform";
    std::string platform_ = "offscreen";
    std::array<char*, 4> arguments_ = {program_.data(), platform_option_.data(), platform_.data(),
                                       nullptr};
    int argc_ = 3;
    std::optional<QGuiApplication> application_;
};

}  // namespace tessaline::check
