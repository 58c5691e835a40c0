#pragma once
// Skeleton: one figure's live state over a shared SkeletonData: every bone's current local values and world
// transform, the current skin with its resolved colours and props, and the slots' prop overrides.
//
// Per frame: an AnimationState poses the bones (Apply), UpdateWorldTransform() walks the hierarchy, and
// BuildPose() writes the draw list. None of these allocate once the pose's vector has grown to size.
// Skins: SetSkin copies the skin into the skeleton (so a combined "new-skin" may be a temporary); a colour or
// prop the current skin does not name falls back to the rig's "default" skin, then to the setup value
// (white / the slot's setup prop).
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/anim/Skin.hpp"
#include "engine/core/Math.hpp"

namespace bf {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local values, relative to the parent (set by animations, or by hand).
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // World transform after UpdateWorldTransform(): world = [a b; c d] * local + (worldX, worldY).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f, worldY = 0.0f;
    Color color;  // resolved from the skin
    // The cosine and sine of `rotation` as last turned into the world transform: most bones of a rig are
    // keyed by no rotation, or hold one for a while, so their trig is not worked out again each frame.
    float trigOf = 0.0f, cosine = 1.0f, sine = 0.0f;

    // Degrees, direction of the bone's +x axis in the world (worked out when asked: most frames of a
    // headless battle never ask).
    float WorldRotation() const { return std::atan2(c, a) * math::Rad2Deg; }

    Vec2 WorldStart() const { return {worldX, worldY}; }
    Vec2 LocalToWorld(Vec2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    Vec2 WorldEnd() const { return LocalToWorld({data->length, 0.0f}); }
};

struct Slot {
    const SlotData* data = nullptr;
    std::optional<std::string> attachmentOverride;  // set by SetAttachment, cleared by SetSlotsToSetupPose
    std::string_view attachment;                    // resolved prop ("" for none)
    Color color;                                    // resolved from the skin
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton& other);
    Skeleton& operator=(const Skeleton& other);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // The figure's root in the world: every bone's world transform starts here. flipX mirrors the figure
    // (it faces left).
    Vec2 position;
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};
    bool flipX = false;

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    Bone* BoneAt(int index) { return index >= 0 && index < static_cast<int>(bones_.size()) ? &bones_[index] : nullptr; }
    Bone* FindBone(const std::string& name);
    const std::vector<Slot>& slots() const { return slots_; }

    // ---- skins ----
    // Sets the rig's skin of that name. An unknown name is reported on stderr, returns false and leaves the
    // current skin as it was.
    bool SetSkin(const std::string& skinName);
    // Sets a copy of `skin` (e.g. a combined "new-skin").
    void SetSkin(const Skin& skin);
    const Skin& skin() const { return skin_; }
    const Skin* FindSkin(const std::string& skinName) const { return data_->FindSkin(skinName); }

    // Overrides the prop of a slot until SetSlotsToSetupPose ("" hides it). False for an unknown slot.
    bool SetAttachment(const std::string& slotName, const std::string& attachment);

    // ---- setup pose ----
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Drops prop overrides and re-resolves every slot's colour and prop from the current skin.
    void SetSlotsToSetupPose();

    // Computes every bone's world transform from the hierarchy and the root (position, rotation, scale, flipX).
    void UpdateWorldTransform();

    // Writes the draw list (see SkeletonPose.hpp) from the current world transforms. Reuses out's capacity.
    void BuildPose(SkeletonPose& out, Color tint = Color::White()) const;

private:
    void ResolveSkin();
    Color ResolveColor(const std::string& colorSlot) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    Skin skin_;
    float rootTrigOf_ = 0.0f, rootCosine_ = 1.0f, rootSine_ = 0.0f;  // the root's, as the bones' own
};

}  // namespace bf
