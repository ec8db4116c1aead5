#pragma once
// The ground probe: base of every body part, vehicle part and wheel. Each probe records whether
// it touches ground (an object carrying a Ground) and which probe-carrying object it touched
// last; a search over the joints between probes and over those contacts tells whether a whole
// jointed body is connected to the ground.

#include <memory>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Joint;
}

namespace game {

class GroundCheck : public engine::Component {
public:
    // One joint between two probes; the same record sits in both probes' `_links`.
    class GdLink {
    public:
        static inline int _lastId = 0;  // counter for link Ids

        // Takes the next Id: -1, -2, -3, ... in creation order across the whole game.
        GdLink(engine::Joint* joint, GroundCheck* parent, GroundCheck* child);

        int Id;
        engine::Ref<engine::Joint> Joint;
        engine::Ref<GroundCheck> Parent;  // probe on the joint's connected body
        engine::Ref<GroundCheck> Child;   // probe that owns the joint

        // The joint no longer exists (broke, destroyed, or lost its connected body).
        bool IsBroken() const;
    };

    // The visited list of one search. Probes and links are kept apart, so a probe can never be
    // taken for a link that happens to share its number. Cleared and reused, never reallocated.
    struct CheckedIds {
        std::vector<const GroundCheck*> probes;
        std::vector<int> links;

        void clear() {
            probes.clear();
            links.clear();
        }
        bool has_probe(const GroundCheck* probe) const;
        bool has_link(int id) const;
    };

    bool _TouchGround = false;
    // The probe-carrying object touched last while this one was off the ground; cleared when
    // any contact of this object ends.
    engine::Ref<GroundCheck> _collider;
    CheckedIds _CheckedIds;  // visited list of the last search started here
    std::vector<std::shared_ptr<GdLink>> _links;

    // Whether this probe is connected to the ground through unbroken joints and contacts.
    bool CheckForGround();
    // The ground search from `groundCheck`, skipping everything already in `checkids`.
    static bool Check(GroundCheck* groundCheck, CheckedIds& checkids);

    // Links the first joint on this object to the probe on its connected body.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace game
