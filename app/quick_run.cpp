/*
 * Turns a choice of map, stickman, vehicle and props into a started run by driving the game's own
 * controllers, the way the menus would. The map, stickman and vehicle IDs are looked up before the
 * scene is touched; then the stickman is set, the run begins, the map is created, the vehicle is
 * taken and the props go in last. A step that fails returns its problem at once, and an empty
 * optional means every step went through.
 */
#include "app/quick_run.hpp"

#include "engine/assets/assets.hpp"
#include "engine/assets/json_document.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/core/world.hpp"
#include "game/level/prop.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"

namespace app {
namespace {

// Gives an empty string for a null node, a non-object, a missing key or a value that is not text.
// The tests run left to right, so the key is indexed only on an object that has it.
std::string text_of(const engine::Json* node, const char* key) {
    if (!node || !node->is_object() || !node->contains(key) || !(*node)[key].is_string()) return {};
    return (*node)[key].get<std::string>();
}

// The shop props in the slots, as if the player had placed them one by one.
StartProblem bad_choice(std::string message) { return {StartProblem::Kind::BadChoice, std::move(message)}; }
StartProblem broken_content(std::string message) { return {StartProblem::Kind::BrokenContent, std::move(message)}; }

std::optional<StartProblem> place_props(game::GamePlayCTL& run, const game::Func& saved, engine::Assets& assets,
                                       const RunChoice& choice) {
    // Fewer props than slots is fine and leaves the remaining holders alone. This check also keeps
    // the slot index in range in the loop below.
    if (choice.props.size() > run._PropHolder.size())
        return bad_choice("map " + std::to_string(choice.map) + " has " + std::to_string(run._PropHolder.size()) +
                          " prop slots, " + std::to_string(choice.props.size()) + " props were given");
    // The position in the list picks the holder: props 3,0,5 put prop 3 in slot 0, skip slot 1 and
    // put prop 5 in slot 2.
    for (std::size_t slot = 0; slot < choice.props.size(); ++slot) {
        const int id = choice.props[slot];
        if (id == 0) continue;
        const std::string path = saved.prop_template(id);
        if (path.empty()) return bad_choice("there is no prop with ID " + std::to_string(id));
        engine::TemplateRef prop(path, assets.templates());
        // The ID is known here, since it has a path, so a template that fails to load is blamed on
        // the content and not on the choice.
        if (!prop.get())
            return broken_content("the template of prop " + std::to_string(id) + " (" + path + ") does not load (see the log)");
        if (game::PropHolder* holder = run._PropHolder[slot].get()) holder->GetProp(prop);
    }
    return std::nullopt;
}

}  // namespace

int exit_code(const StartProblem& problem) { return problem.kind == StartProblem::Kind::BadChoice ? 2 : 1; }

std::optional<StartProblem> start_run(engine::World& world, const RunChoice& choice) {
    game::GamePlayCTL* run = world.instance<game::GamePlayCTL>();
    game::Func* saved = world.instance<game::Func>();
    engine::Assets* assets = engine::Assets::find(world);
    if (!run || !saved || !assets) return broken_content("the game scene has no run controller or saved-state holder");
    const std::string level = saved->level_template(choice.map);
    if (level.empty()) return bad_choice("there is no map with ID " + std::to_string(choice.map));
    if (choice.stickman && !saved->NodeStickShop(*choice.stickman))
        return bad_choice("there is no stickman with ID " + std::to_string(*choice.stickman));
    // Vehicle 0 is looked up too, so on foot also needs an entry with a name in the vehicle table.
    const std::string vehicle_name = text_of(saved->NodeVehicleShop(choice.vehicle), "NameVehicle");
    if (vehicle_name.empty()) return bad_choice("there is no vehicle with ID " + std::to_string(choice.vehicle));

    // Set before the run starts and the map is created, so whatever those calls read is already
    // the new choice.
    if (choice.stickman) saved->StickManCurrent = static_cast<float>(*choice.stickman);
    // Through the main menu when there is one, so the screens stand as after a tap on a map.
    if (game::MainMenuCTL* menu = world.instance<game::MainMenuCTL>())
        menu->ShowGamePlay();
    else
        run->StartGame();
    run->_CreMap(engine::TemplateRef(level, assets->templates()), choice.map, false);
    // The result of the creation is read from MapCurrent; the vehicle and the props are not
    // attempted without a map.
    if (!run->MapCurrent)
        return broken_content("the level of map " + std::to_string(choice.map) + " does not load (see the log)");
    if (choice.vehicle != 0) run->SetPoseWhenSelectNewVehicle(choice.vehicle, vehicle_name, false, true);
    return place_props(*run, *saved, *assets, choice);
}

}  // namespace app
