/*
 * Keeps a collider's Box2D fixtures in step with its fields and transform. attach() picks the body
 * to hang on, the nearest Rigidbody's or a static one of its own, lets the subclass's build() fill
 * a ShapeBuilder and turns each piece into a fixture; detach() undoes this. attach() also records
 * the values it applied, and before_step() compares them with the present ones to choose between a
 * full rebuild, a material update and a move of the static body.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/shape_builder.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {
std::uint64_t g_next_collider_id = 1;
}

using physics_internal::ShapeBuilder;
using physics_internal::to_b2;

Collider::Collider() : id_(g_next_collider_id++) {}

Collider::~Collider() {
    if (attached()) detach();
}

void Collider::OnEnable() { attach(); }
void Collider::OnDisable() { detach(); }
// detach() returns at once when nothing is attached, so a destroy that follows a disable does no
// harm.
void Collider::OnDestroy() { detach(); }

Rigidbody* Collider::nearest_rigidbody() const { return game_object().get_component_in_parent<Rigidbody>(); }

void Collider::rebuild() {
    if (!attached()) return;
    detach();
    attach();
}

void Collider::attach() {
    if (attached()) detach();
    physics_ = &PhysicsWorld::of(world());
    physics_internal::WorldImpl& impl = physics_->impl();

    Rigidbody* owner = nearest_rigidbody();
    // A null body, whether from no owner or from ensure_body(), leads to the static branch below.
    b2Body* body = owner ? owner->ensure_body() : nullptr;
    Vec3 frame_position;
    float frame_rotation;
    if (body) {
        body_owner_ = owner;
        // The body's frame as its transform says: the Box2D pose may lag until the next step.
        frame_position = owner->transform().position();
        frame_rotation = owner->transform().rotation();
    } else {
        body_owner_ = nullptr;
        // The pose is kept so that before_step() can tell when the object has moved.
        static_position_ = frame_position = transform().position();
        static_rotation_ = frame_rotation = transform().rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = to_b2(frame_position);
        def.angle = frame_rotation * kDegToRad;
        static_body_ = body = impl.world.CreateBody(&def);
    }

    // Fixtures are local to their body, so the pieces are built relative to the frame chosen
    // above.
    ShapeBuilder shapes(transform(), frame_position.xy(), frame_rotation, ShapeBuilder::Mode::Shapes,
                        game_object().name());
    build(shapes);
    for (const ShapeBuilder::Piece& piece : shapes.pieces()) {
        b2FixtureDef def;
        // Lives outside the switch because def.shape may point to it until CreateFixture, which
        // clones the shape.
        b2ChainShape chain;
        switch (piece.kind) {
            case ShapeBuilder::Piece::Kind::Circle: def.shape = &piece.circle; break;
            case ShapeBuilder::Piece::Kind::Polygon: def.shape = &piece.polygon; break;
            case ShapeBuilder::Piece::Kind::Chain:
                if (piece.loop)
                    chain.CreateLoop(piece.chain.data(), static_cast<int32>(piece.chain.size()));
                else
                    chain.CreateChain(piece.chain.data(), static_cast<int32>(piece.chain.size()), piece.ghost_before,
                                      piece.ghost_after);
                def.shape = &chain;
                break;
        }
        def.friction = std::max(0.0f, friction);
        def.restitution = std::clamp(bounciness, 0.0f, 1.0f);
        def.isSensor = is_trigger;
        def.density = 0;  // the body spreads its mass once all pieces are there
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        fixtures_.push_back({body->CreateFixture(&def), piece.weight});
    }

    // The order here, shape numbers, then scale x and y, then the trigger flag, must match
    // before_step(), or every step would rebuild.
    applied_signature_.clear();
    signature(applied_signature_);
    Vec3 scale = transform().lossy_scale();
    applied_signature_.insert(applied_signature_.end(), {scale.x, scale.y, is_trigger ? 1.0f : 0.0f});
    applied_trigger_ = is_trigger;
    applied_friction_ = friction;
    applied_bounciness_ = bounciness;
    filter_layer_ = game_object().layer();
    attached_ = true;
    impl.enlist(*this);
    if (body_owner_) {
        // Listed before the refresh, so the owner's mass is worked out with this collider among
        // its own.
        body_owner_->colliders_.push_back(this);
        body_owner_->refresh_mass();
    }
}

void Collider::detach() {
    if (!physics_ || !attached_) return;
    attached_ = false;
    physics_internal::WorldImpl& impl = physics_->impl();
    impl.delist(*this);
    b2Body* body = static_body_;
    if (!body && body_owner_) body = body_owner_->body_;
    // Destroying a fixture ends its contacts; the contact book holds those exits for later.
    std::vector<Fixture> leaving;
    // Emptying fixtures_ first means that a forget_fixture() call during the loop cannot
    // invalidate the iteration.
    leaving.swap(fixtures_);
    if (body)
        for (const Fixture& piece : leaving) body->DestroyFixture(piece.fixture);
    if (static_body_) {
        impl.world.DestroyBody(static_body_);
        static_body_ = nullptr;
    }
    if (Rigidbody* owner = body_owner_) {
        body_owner_ = nullptr;
        // Taken off the list before the refresh, so the owner's mass no longer counts this
        // collider.
        std::erase(owner->colliders_, this);
        owner->refresh_mass();
    }
}

void Collider::forget_fixture(b2Fixture* fixture) {
    std::erase_if(fixtures_, [fixture](const Fixture& piece) { return piece.fixture == fixture; });
}

// Before each step: notices a new layer, a changed shape or material, and a moved static body.
void Collider::before_step() {
    const int layer = game_object().layer();
    if (layer != filter_layer_) {
        filter_layer_ = layer;
        for (const Fixture& piece : fixtures_) piece.fixture->Refilter();
    }
    scratch_signature_.clear();
    signature(scratch_signature_);
    Vec3 scale = transform().lossy_scale();
    scratch_signature_.insert(scratch_signature_.end(), {scale.x, scale.y, is_trigger ? 1.0f : 0.0f});
    // Compared exactly: a scale x going from 1 to 2 is enough to rebuild. The early return is fine
    // because attach() has already applied the material and the static pose. A child's move
    // relative to its body is not part of the signature.
    if (scratch_signature_ != applied_signature_) {
        rebuild();
        return;
    }
    if (friction != applied_friction_ || bounciness != applied_bounciness_) apply_material();
    if (static_body_) {
        Vec3 position = transform().position();
        float rotation = transform().rotation();
        if (position != static_position_ || rotation != static_rotation_) {
            static_position_ = position;
            static_rotation_ = rotation;
            // The fixtures are local to the static body, so moving the body carries them along
            // without a rebuild.
            static_body_->SetTransform(to_b2(position), rotation * kDegToRad);
            // Bodies asleep on it would hang in the air.
            for (b2ContactEdge* edge = static_body_->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
        }
    }
}

// Contacts mix their pair's friction and restitution when they begin; touching ones are remixed.
void Collider::apply_material() {
    // The raw values are stored, not the clamped ones: with friction at -1, storing 0 would make
    // before_step() see a change every step.
    applied_friction_ = friction;
    applied_bounciness_ = bounciness;
    for (const Fixture& piece : fixtures_) {
        piece.fixture->SetFriction(std::max(0.0f, friction));
        piece.fixture->SetRestitution(std::clamp(bounciness, 0.0f, 1.0f));
    }
    if (fixtures_.empty()) return;
    // The list covers the whole body, which may carry other colliders, so contacts that don't
    // involve this one are skipped.
    for (b2ContactEdge* edge = fixtures_.front().fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (physics_internal::collider_of(contact->GetFixtureA()) == this ||
            physics_internal::collider_of(contact->GetFixtureB()) == this) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

float Collider::solid_area() const {
    if (is_trigger) return 0.0f;
    float area = 0.0f;
    for (const Fixture& piece : fixtures_) {
        b2MassData unit;
        // At density 1 the mass equals the area: a circle of radius 0.5 gives about 0.785, which
        // the piece's weight then scales.
        piece.fixture->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass * piece.weight;
    }
    return area;
}

float Collider::smallest_extent() const {
    Vec2 extent = local_extent();
    Vec3 scale = transform().lossy_scale();
    // The absolute value handles mirrored objects: extent 2 by 3 at scale (-2, 0.5) gives 4 and
    // 1.5, so 1.5.
    return std::min(std::fabs(extent.x * scale.x), std::fabs(extent.y * scale.y));
}

ColliderBounds Collider::bounds() const {
    // A frame at the origin without rotation yields world coordinates. The outline comes from the
    // present fields and transform, not from the fixtures, so it needs no attached collider.
    ShapeBuilder outline(transform(), {0, 0}, 0.0f, ShapeBuilder::Mode::Bounds, game_object().name());
    build(outline);
    const Vec3 position = transform().position();
    const float thickness = depth >= 0 ? depth : smallest_extent();
    // Without an outline the result is a point in the plane at the object's position, still with
    // its thickness along z.
    if (!outline.has_bounds()) return {position, {0, 0, thickness * 0.5f}};
    Vec2 low = outline.bounds_min(), high = outline.bounds_max();
    // Centre and half sizes: low (1, 2) and high (5, 4) give centre (3, 3) and half sizes (2, 1).
    return {{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, position.z},
            {(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, thickness * 0.5f}};
}

}  // namespace engine
