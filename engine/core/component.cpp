/*
 * Passes a component's requests on to its owner object and that object's world, whose scheduler
 * runs the sequences and timers. Most methods dereference owner_ unchecked, so they may be called
 * only once it is set, not from a constructor. Sequences and timers are filed under `this`, which
 * is also the key for stopping or finding them.
 */
#include "engine/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

Component::~Component() {
    // A slot of 0 or more is an index in one of the world's callback lists, which must not keep a
    // pointer to a destroyed component.
    if (owner_ && (slots_[0] >= 0 || slots_[1] >= 0 || slots_[2] >= 0)) owner_->world().unregister(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Time& Component::time() const { return owner_->world().time(); }
Random& Component::random() const { return owner_->world().random(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& world = owner_->world();
    // In these states only the flag changes, and no enable or disable call is made from here.
    if (world.constructing() || !owner_->active_in_hierarchy() || !awoken_ || pending_destroy_) return;
    // enable_called_ keeps the two calls paired: no second enable without a disable between them.
    if (enabled && !enable_called_) world.enable(*this);
    if (!enabled && enable_called_) world.disable(*this);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !pending_destroy_ && owner_ && owner_->active_in_hierarchy();
}

bool Component::destroy_pending() const { return pending_destroy_ || (owner_ && owner_->destroy_pending()); }

std::string Component::type_name() const {
    // typeid on a polymorphic object gives the concrete type, but during ~Component it would give
    // Component itself.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

SequenceOwner Component::sequence_owner() const {
    // The life token and the name text both stay readable after the component is gone.
    return SequenceOwner{this, life(), type_name() + " on '" + owner_->name() + "'"};
}

SequenceHandle Component::start_sequence(Sequence sequence) {
    // Only the object's activity counts; a disabled component may still start a sequence.
    if (!owner_->active_in_hierarchy()) {
        log::warn("sequence of ", type_name(), " not started: '", owner_->name(), "' is inactive");
        return {};
    }
    return world().scheduler().start(std::move(sequence), sequence_owner());
}

void Component::stop_all_sequences() { world().scheduler().stop_owned_by(this); }

void Component::invoke(std::string key, double delay, std::function<void()> call, double repeat_every) {
    world().scheduler().add_timer(sequence_owner(), delay, repeat_every, std::move(call), std::move(key));
}

void Component::cancel_invoke(const std::string& key) { world().scheduler().cancel_timers(this, key); }

bool Component::is_invoking(const std::string& key) const { return world().scheduler().has_timer(this, key); }

}  // namespace engine
