/*
 * Ties the names used in template data to the members of the test components, and defines the
 * static state through which those components report back. Registration has to come before a
 * library parses templates that use these types; Assets does it in its constructor. The statics
 * last for the whole process, so their values carry over between tests unless a test resets them.
 */
#include "test_components.hpp"

namespace engine::assets_test {

// Points to a vector owned by the test; while it is null, notes are dropped.
std::vector<std::string>* Watcher::journal = nullptr;
Ref<KeptSingleton> KeptSingleton::instance;
int Counter::total_awakes = 0;

void Watcher::Awake() {
    std::string seen = "Awake target=" + std::string(target ? target->name() : "none");
    // The cast drops the fraction, so 7.0 reads as "7" and not as "7.000000".
    seen += " blade=" + (blade ? std::to_string(static_cast<int>(blade->_Damage)) : std::string("none"));
    // Climbs from this object to the nearest one with a template path, or to the top if none has
    // one.
    const GameObject* copy_root = &game_object();
    while (copy_root->template_path().empty() && copy_root->parent()) copy_root = copy_root->parent();
    seen += " template=" + (copy_root->template_path().empty() ? std::string("none") : copy_root->template_path());
    note(seen);
}

void register_test_components(ComponentRegistry& registry) {
    registry.add_enum<SawMode>("SawMode", {{"Spin", SawMode::Spin}, {"Swing", SawMode::Swing}, {"Still", SawMode::Still}});
    registry.add<DamageRow>("DamageRow")
        .field("speed", &DamageRow::speed)
        .field("damage", &DamageRow::damage)
        .field("tags", &DamageRow::tags)
        .field("marker", &DamageRow::marker);
    registry.add<Blade>("Blade").field("_Damage", &Blade::_Damage);
    // The member belongs to Blade, so this pointer has the type float Blade::*, and field() has to
    // accept a base class member.
    registry.add<SharpBlade>("SharpBlade").field("_Damage", &SharpBlade::_Damage);
    registry.add<Kitchen>("Kitchen")
        .field("flag", &Kitchen::flag)
        .field("count", &Kitchen::count)
        .field("speed", &Kitchen::speed)
        .field("precise", &Kitchen::precise)
        .field("label", &Kitchen::label)
        .field("offset", &Kitchen::offset)
        .field("anchor", &Kitchen::anchor)
        .field("tint", &Kitchen::tint)
        .field("mode", &Kitchen::mode)
        .field("counts", &Kitchen::counts)
        .field("path", &Kitchen::path)
        .field("modes", &Kitchen::modes)
        .field("names", &Kitchen::names)
        .field("row", &Kitchen::row)
        .field("rows", &Kitchen::rows)
        .field("head", &Kitchen::head)
        .field("blade", &Kitchen::blade)
        .field("any", &Kitchen::any)
        .field("targets", &Kitchen::targets)
        .field("spawn", &Kitchen::spawn)
        .field("sprite", &Kitchen::sprite)
        .field("clip", &Kitchen::clip);
    registry.add<Watcher>("Watcher").field("tag", &Watcher::tag).field("target", &Watcher::target).field("blade", &Watcher::blade);
    registry.add<KeptSingleton>("KeptSingleton");
    registry.add<Counter>("Counter");
}

}  // namespace engine::assets_test
