#pragma once
// Captures the debug log for the life of the object, so a test can read what was logged.

#include <string>

#include "engine/base/log.hpp"

namespace tw_test_support {

class LogCapture {
public:
    LogCapture() {
        engine::log::set_capture(true);
        engine::log::clear_captured();
    }
    ~LogCapture() {
        engine::log::clear_captured();
        engine::log::set_capture(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return engine::log::captured(); }
    // Lines that contain `part`.
    int count(const std::string& part) const {
        const std::string all = text();
        int lines = 0;
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            if (all.substr(start, end - start).find(part) != std::string::npos) ++lines;
            start = end + 1;
        }
        return lines;
    }
};

}  // namespace tw_test_support
