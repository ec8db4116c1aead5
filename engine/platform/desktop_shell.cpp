/*
 * Carries the game's requests to open an address or copy text to the desktop through SDL. The free
 * functions find the world's DesktopShell and pass the request on; the address check happens
 * there, before the shell is looked up, and the SDL shell does not repeat it.
 */
#include "engine/platform/desktop_shell.hpp"

#include <SDL.h>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/web_client.hpp"

namespace engine {

bool SdlDesktopShell::open_address(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        log::warn("cannot open ", address, " in the browser: ", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDesktopShell::copy_text(const std::string& text) {
    // SDL's clipboard belongs to its video system, so that must be running first.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        log::info("the clipboard is not available here");
        return false;
    }
    return true;
}

bool open_web_address(const World& world, std::string_view address) {
    if (!is_web_address(address)) {
        // Cut to 200 characters so a long address cannot flood the log.
        log::warn("refused to open '", address.substr(0, 200), "': only http and https addresses are opened");
        return false;
    }
    DesktopShell* shell = world.instance<DesktopShell>();
    if (!shell) {
        log::info("no browser here to open ", address);
        return false;
    }
    return shell->open_address(std::string(address));
}

bool copy_to_clipboard(const World& world, std::string_view text) {
    DesktopShell* shell = world.instance<DesktopShell>();
    if (!shell) return false;
    return shell->copy_text(std::string(text));
}

}  // namespace engine
