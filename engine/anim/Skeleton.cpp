#include "engine/anim/Skeleton.hpp"

#include <cmath>
#include <cstdio>

namespace bf {

// The data pointers refer into the shared rig, which data_ keeps alive. The default skin is set
// before SetToSetupPose because that call resolves colours and props from skin_.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    if (const Skin* def = data_->DefaultSkin()) skin_ = *def;
    SetToSetupPose();
    UpdateWorldTransform();
}

// The copied data pointers stay valid because both skeletons share one rig through data_. The trig
// caches are copied along with the angles they belong to.
Skeleton::Skeleton(const Skeleton& other)
    : position(other.position),
      rotation(other.rotation),
      scale(other.scale),
      flipX(other.flipX),
      data_(other.data_),
      bones_(other.bones_),
      slots_(other.slots_),
      skin_(other.skin_),
      rootTrigOf_(other.rootTrigOf_),
      rootCosine_(other.rootCosine_),
      rootSine_(other.rootSine_) {
    ResolveSkin();  // the resolved views must point into this copy's strings
}

Skeleton& Skeleton::operator=(const Skeleton& other) {
    if (this != &other) {
        position = other.position;
        rotation = other.rotation;
        scale = other.scale;
        flipX = other.flipX;
        data_ = other.data_;
        bones_ = other.bones_;
        slots_ = other.slots_;
        skin_ = other.skin_;
        rootTrigOf_ = other.rootTrigOf_;
        rootCosine_ = other.rootCosine_;
        rootSine_ = other.rootSine_;
        ResolveSkin();
    }
    return *this;
}

Bone* Skeleton::FindBone(const std::string& name) { return BoneAt(data_->FindBone(name)); }

bool Skeleton::SetSkin(const std::string& skinName) {
    const Skin* found = data_->FindSkin(skinName);
    if (!found) {
        std::fprintf(stderr, "anim: rig '%s' has no skin '%s'; keeping skin '%s'\n", data_->name.c_str(),
                     skinName.c_str(), skin_.name().c_str());
        return false;
    }
    SetSkin(*found);
    return true;
}

void Skeleton::SetSkin(const Skin& skin) {
    // Passing the skeleton's own skin() skips the self-copy. Resolving must follow a real copy,
    // since it may free strings that the slots' attachment views point at.
    if (&skin != &skin_) skin_ = skin;
    ResolveSkin();
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachment) {
    int index = data_->FindSlot(slotName);
    if (index < 0) return false;
    slots_[index].attachmentOverride = attachment;
    // The slot's view may point at the override text just overwritten, so it has to be taken again
    // at once.
    ResolveSkin();
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& s = *bone.data;
        bone.x = s.x;
        bone.y = s.y;
        bone.rotation = s.rotation;
        bone.scaleX = s.scaleX;
        bone.scaleY = s.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_) slot.attachmentOverride.reset();
    ResolveSkin();
}

Color Skeleton::ResolveColor(const std::string& colorSlot) const {
    if (colorSlot.empty()) return Color::White();
    if (auto c = skin_.FindColor(colorSlot)) return *c;
    if (const Skin* def = data_->DefaultSkin()) {
        if (auto c = def->FindColor(colorSlot)) return *c;
    }
    return Color::White();
}

// Picks each slot's prop in the order override, current skin, default skin, setup prop. An
// override holding "" still wins, which is how a slot is hidden; only an unset one falls through.
// The views borrow from the override, skin_ or the rig, so they last only as long as those strings
// are left unchanged.
void Skeleton::ResolveSkin() {
    for (Bone& bone : bones_) bone.color = ResolveColor(bone.data->colorSlot);
    const Skin* def = data_->DefaultSkin();
    for (Slot& slot : slots_) {
        slot.color = ResolveColor(slot.data->colorSlot);
        if (slot.attachmentOverride) {
            slot.attachment = *slot.attachmentOverride;
        } else if (const std::string* a = skin_.FindAttachment(slot.data->name)) {
            slot.attachment = *a;
        } else if (const std::string* d = def ? def->FindAttachment(slot.data->name) : nullptr) {
            slot.attachment = *d;
        } else {
            slot.attachment = slot.data->attachment;
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    // The root frame: translate, rotate, scale (x mirrored when facing left).
    // (A NaN angle never compares equal, so it is always worked out anew, as before.)
    auto turn = [](float degrees, float& of, float& cosine, float& sine) {
        // The cache starts as angle 0 with cosine 1 and sine 0, already a matching set, so a bone
        // that never turns needs no trig call.
        if (degrees == of) return;
        const float r = degrees * math::Deg2Rad;
        cosine = std::cos(r);
        sine = std::sin(r);
        of = degrees;
    };
    turn(rotation, rootTrigOf_, rootCosine_, rootSine_);
    const float rc = rootCosine_, rs = rootSine_;
    const float sx = flipX ? -scale.x : scale.x, sy = scale.y;
    // Rotation times scale: at 90 degrees with scale (2, 1) and flipX, sx is -2 and the matrix is
    // [0 -1; -2 0], up to rounding.
    const float ra = rc * sx, rb = -rs * sy, rcc = rs * sx, rd = rc * sy;

    for (Bone& bone : bones_) {
        turn(bone.rotation, bone.trigOf, bone.cosine, bone.sine);
        const float cs = bone.cosine, sn = bone.sine;
        // Local matrix: rotate then scale.
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        float pa, pb, pc, pd, px, py;
        if (bone.parent >= 0) {
            const Bone& p = bones_[bone.parent];  // parents come first, so already updated
            pa = p.a;
            pb = p.b;
            pc = p.c;
            pd = p.d;
            px = p.worldX;
            py = p.worldY;
        } else {
            pa = ra;
            pb = rb;
            pc = rcc;
            pd = rd;
            px = position.x;
            py = position.y;
        }
        // The offset is taken in the parent's frame, so a bone's own rotation does not move its
        // origin. Under a root at (10, 5) turned 90 degrees at scale 1, a bone at x = 2 lands on
        // (10, 7).
        bone.worldX = pa * bone.x + pb * bone.y + px;
        bone.worldY = pc * bone.x + pd * bone.y + py;
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
    }
}

void Skeleton::BuildPose(SkeletonPose& out, Color tint) const {
    out.items.clear();
    out.flipX = flipX;
    out.tint = tint;
    for (const DrawRef& ref : data_->drawOrder) {
        if (ref.isSlot) {
            const Slot& slot = slots_[ref.index];
            if (slot.attachment.empty()) continue;
            const Bone& bone = bones_[slot.data->bone];
            PoseItem item;
            item.bone = bone.data->name;
            item.slot = slot.data->name;
            item.start = bone.WorldStart();
            item.end = bone.WorldEnd();
            item.axis = {bone.a, bone.c};
            item.width = slot.data->width * std::sqrt(std::fabs(bone.a * bone.d - bone.b * bone.c));
            item.mirrored = bone.a * bone.d - bone.b * bone.c < 0.0f;
            item.color = slot.color * tint;
            item.shape = BoneShape::None;
            item.attachment = slot.attachment;
            item.zOrder = slot.data->z;
            out.items.push_back(item);
        } else {
            const Bone& bone = bones_[ref.index];
            if (bone.data->shape == BoneShape::None) continue;
            PoseItem item;
            item.bone = bone.data->name;
            item.start = bone.WorldStart();
            item.end = bone.WorldEnd();
            item.axis = {bone.a, bone.c};
            item.width = bone.data->width * std::sqrt(std::fabs(bone.a * bone.d - bone.b * bone.c));
            item.color = bone.color * tint;
            item.shape = bone.data->shape;
            item.zOrder = bone.data->z;
            out.items.push_back(item);
        }
    }
}

}  // namespace bf
