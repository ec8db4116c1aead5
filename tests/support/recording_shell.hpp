#pragma once
// A desktop shell that writes down what the game asked of the browser and the clipboard.

#include <string>
#include <vector>

#include "engine/platform/desktop_shell.hpp"

namespace tw_test_support {

class RecordingShell final : public engine::DesktopShell {
public:
    std::vector<std::string> opened;
    std::vector<std::string> copied;

    bool open_address(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    bool copy_text(const std::string& text) override {
        copied.push_back(text);
        return true;
    }
};

}  // namespace tw_test_support
