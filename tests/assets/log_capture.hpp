#pragma once
// Captures the debug log for the length of a test.

#include <string>

#include "engine/core/log.hpp"

namespace engine::assets_test {

struct LogCapture {
    LogCapture() {
        log::set_capture(true);
        log::clear_captured();
    }
    ~LogCapture() {
        log::clear_captured();
        log::set_capture(false);
    }
    std::string text() const { return log::captured(); }
};

}  // namespace engine::assets_test
