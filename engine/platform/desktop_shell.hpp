#pragma once
// What the desktop does for the game outside its window: open a web address in the browser and
// put a text on the clipboard. The app installs the SDL one (world.install_instance<
// engine::DesktopShell>); tests install their own to see what was asked. Without one, both
// requests are logged and refused.

#include <string>
#include <string_view>

namespace engine {

class World;

class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // The address has been checked (is_web_address) before it gets here.
    virtual bool open_address(const std::string& address) = 0;
    virtual bool copy_text(const std::string& text) = 0;
};

// SDL_OpenURL (the desktop's own handler, never a shell command) and SDL's clipboard.
class SdlDesktopShell final : public DesktopShell {
public:
    bool open_address(const std::string& address) override;
    bool copy_text(const std::string& text) override;
};

// Opens `address` in the browser when it is an http(s) address (is_web_address); false, logged,
// for any other address or when the world has no shell.
bool open_web_address(const World& world, std::string_view address);
// Puts `text` on the clipboard; false, logged, when it cannot.
bool copy_to_clipboard(const World& world, std::string_view text);

}  // namespace engine
