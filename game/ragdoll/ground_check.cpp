/*
 * Answers whether a jointed body is connected to the ground. Collision callbacks keep each probe's
 * own contact state, and Awake records the joint to its neighbour as a link held by both probes.
 * CheckForGround then walks contacts and links from one probe until it meets one that touches
 * ground, using its visited list to end cycles.
 */
#include "game/ragdoll/ground_check.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/carried_by.hpp"
#include "game/ragdoll/joint_state.hpp"

namespace game {

GroundCheck::GdLink::GdLink(engine::Joint* joint, GroundCheck* parent, GroundCheck* child)
    : Id(--_lastId), Joint(joint), Parent(parent), Child(child) {}

bool GroundCheck::GdLink::IsBroken() const { return !joint_exists(Joint.get()); }

bool GroundCheck::CheckedIds::has_probe(const GroundCheck* probe) const {
    return std::find(probes.begin(), probes.end(), probe) != probes.end();
}

bool GroundCheck::CheckedIds::has_link(int id) const { return std::find(links.begin(), links.end(), id) != links.end(); }

bool GroundCheck::CheckForGround() {
    _CheckedIds.clear();
    return Check(this, _CheckedIds);
}

// Depth first: this probe, then the probe it touches, then every probe joined to it. Each probe
// and each link is visited once per search, so cycles (a body part touching a vehicle part
// that is linked back to it) end.
bool GroundCheck::Check(GroundCheck* groundCheck, CheckedIds& checkids) {
    // Null arrives here when the probe at a link's far end is gone, and counts as no ground on
    // that path.
    if (!groundCheck || checkids.has_probe(groundCheck)) return false;
    checkids.probes.push_back(groundCheck);
    if (groundCheck->_TouchGround) return true;
    if (GroundCheck* touched = groundCheck->_collider.get())
        if (touched->_TouchGround || Check(touched, checkids)) return true;
    for (const std::shared_ptr<GdLink>& link : groundCheck->_links) {
        if (checkids.has_link(link->Id)) continue;
        // Marked before the broken test, so a broken link is also looked at just once, whichever
        // end reaches it first.
        checkids.links.push_back(link->Id);
        if (link->IsBroken()) continue;
        GroundCheck* parent = link->Parent.get();
        GroundCheck* child = link->Child.get();
        // The probe being searched is itself one end of the link, so these two tests pick the
        // other end: from the child the search goes to the parent, from the parent to the child.
        if (parent != groundCheck && Check(parent, checkids)) return true;
        if (child != groundCheck && Check(child, checkids)) return true;
    }
    return false;
}

void GroundCheck::Awake() {
    engine::Joint* joint = get_component<engine::Joint>();
    if (!joint) return;
    engine::Rigidbody* connected = joint->connected_body.get();
    if (!connected) return;
    GroundCheck* parent = connected->game_object().get_component<GroundCheck>();
    if (!parent || parent == this) return;
    auto link = std::make_shared<GdLink>(joint, parent, this);
    // Both lists share one record, so the search can cross the joint in either direction and a
    // single Id marks it visited from both sides.
    _links.push_back(link);
    parent->_links.push_back(link);
}

void GroundCheck::OnCollisionEnter(const engine::Collision& collision) {
    // A grounded probe ends the search before its _collider is read, so further contacts have
    // nothing to add while the flag is set.
    if (_TouchGround) return;
    _TouchGround = carried_by_other<Ground>(collision) != nullptr;
    _collider = carried_by_other<GroundCheck>(collision);
}

void GroundCheck::OnCollisionExit(const engine::Collision& collision) {
    _collider = nullptr;
    if (_TouchGround && carried_by_other<Ground>(collision)) _TouchGround = false;
}

}  // namespace game
