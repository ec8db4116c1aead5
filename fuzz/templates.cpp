// Templates and scenes: any bytes, read as a template and as a scene through the game's own
// registry (every engine and game component, sprite names checked against the baked atlas),
// with nested templates found among the shipped assets. Each either loads, and is then built
// into a world with the game's systems and run for one frame, or is refused with the errors
// that say why; a refusal without a reason is a fault too.

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

void fuzz::prepare(Preparation& preparation) {
    app::register_components_once();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    // The keys of objects, components and scenes, and the words of the value forms.
    for (const char* key : {"name", "template", "overrides", "layer", "active", "position", "rotation", "scale",
                            "components", "children", "type", "enabled", "fields", "objects", "Infinity",
                            "-Infinity", "null", "true", "false"})
        preparation.add_word(std::string("\"") + key + "\"");
    preparation.add_number_words();
    for (const std::string& type_name : registry.type_names()) {
        preparation.add_word("\"" + type_name + "\"");
        if (const engine::TypeInfo* type = registry.find(type_name))
            for (const engine::FieldInfo& field : type->fields) preparation.add_word("\"" + field.name + "\"");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    const std::string_view text = fuzz::as_text(data, size);

    {
        engine::World world(1);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr});
        engine::TemplateLibrary& library = engine::Assets::of(world).templates();

        if (auto loaded = library.parse_template("Fuzz/Input", text)) {
            loaded->instantiate(world);
        } else if (library.last_errors().empty()) {
            fuzz::broken("a template was refused without a reason");
        }
        if (auto scene = library.parse_scene("Scenes/Fuzz", text)) {
            scene->build(world);
        } else if (library.last_errors().empty()) {
            fuzz::broken("a scene was refused without a reason");
        }
        world.tick(kFrame);
    }
    // Each input starts from an empty save, as a first start of the game does.
    store.delete_all();
    store.commit();
    return 0;
}
