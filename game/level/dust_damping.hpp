#pragma once
// A body that raises less dust where it lands than its weight says. Ground multiplies the
// strength of its impact dust by dust_factor() when the body that hit it carries one (on the
// hitting collider's object or on its body's object). The bomb implements it with 0.1: it is
// heavy for its size, and a puff the size of a crate's would hide the blast.

namespace game {

class DustDamping {
public:
    virtual ~DustDamping() = default;

    // Times the impact dust's strength, 0..1.
    virtual float dust_factor() const = 0;
};

}  // namespace game
