/*
 * Turns a rig's JSON record into a SkeletonData in four passes: bones, slots, skins, animations.
 * The order matters, because slots and timelines turn bone names into indices and skins check slot
 * names, all against what earlier passes stored in the rig. The passes report problems through
 * ContentReaders that trace back to one ContentError, and the next pass starts only while that is
 * clear. On failure the partly filled rig is dropped and the caller gets null; on success the draw
 * order is built last.
 */
#include "engine/anim/SkeletonLoader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace bf {

namespace {

// Makes the path part used in error messages: field "bones" with i = 3 gives "bones[3]".
std::string Index(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // All digits are checked up front because strtoul reports no error here: it would stop at a
    // bad character, and it also accepts a sign or leading spaces.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // The pairs start at 1, 3, 5 and 7 because '#' sits at 0. In "#5a6b7c" red is 0x5a = 90, so 90
    // / 255 or about 0.353, and with no fourth pair alpha is 1.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
    return true;
}

// Leaves `out` untouched on an unknown word, so the caller can report the text it read.
bool ParseShape(const std::string& text, BoneShape& out) {
    if (text == "none")
        out = BoneShape::None;
    else if (text == "limb")
        out = BoneShape::Limb;
    else if (text == "head")
        out = BoneShape::Head;
    else if (text == "box")
        out = BoneShape::Box;
    else
        return false;
    return true;
}

// These live as long as the program, so the helpers below can return them by reference and callers
// loop over an absent field without a special case.
const nlohmann::json kEmptyObject = nlohmann::json::object();
const nlohmann::json kEmptyArray = nlohmann::json::array();

// An optional object / array field: absent gives an empty one, a wrong type is an error.
const nlohmann::json& OptionalObject(ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    // An `obj` that is not an object also gives the empty result without an error, so a caller
    // that cares must check the type of `obj` itself, as ReadAnimations does for each bone's
    // timelines.
    return obj.is_object() && obj.contains(field) ? r.Object(obj, field) : kEmptyObject;
}
const nlohmann::json& OptionalArray(ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return obj.is_object() && obj.contains(field) ? r.Array(obj, field) : kEmptyArray;
}

// Bones are added to the rig one by one, so FindBone sees only those declared earlier. That
// guarantees parent < own index for every bone, which rules out cycles and self-parenting and lets
// a single forward walk meet each parent before its children.
void ReadBones(ContentReader& r, const nlohmann::json& root, SkeletonData& data) {
    const nlohmann::json& bones = r.Array(root, "bones");
    if (r.Failed()) return;
    if (bones.empty()) {
        r.Fail("bones", "a rig needs at least one bone");
        return;
    }
    for (std::size_t i = 0; i < bones.size() && !r.Failed(); ++i) {
        ContentReader br = r.Nested(Index("bones", i));
        const nlohmann::json& b = bones[i];
        BoneData bone;
        bone.name = br.String(b, "name");
        // Stops before the name is used: the duplicate check below means nothing for a name that
        // could not be read.
        if (br.Failed()) return;
        if (data.FindBone(bone.name) >= 0) {
            br.Fail("name", "bone '" + bone.name + "' is declared twice");
            return;
        }
        // An absent or empty parent leaves the index at -1, which makes the bone a root; a rig may
        // have several.
        std::string parent = br.StringOr(b, "parent", "");
        if (!parent.empty()) {
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                br.Fail("parent", "unknown bone '" + parent + "' (parents are declared before their children)");
                return;
            }
        }
        bone.length = br.FloatOr(b, "length", 0.0f);
        bone.x = br.FloatOr(b, "x", 0.0f);
        bone.y = br.FloatOr(b, "y", 0.0f);
        bone.rotation = br.FloatOr(b, "rotation", 0.0f);
        bone.scaleX = br.FloatOr(b, "scaleX", 1.0f);
        bone.scaleY = br.FloatOr(b, "scaleY", 1.0f);
        std::string shape = br.StringOr(b, "shape", "none");
        // Judged only if the reads so far succeeded, so an earlier error is not followed by a
        // second report about the shape.
        if (!br.Failed() && !ParseShape(shape, bone.shape)) {
            br.Fail("shape", "unknown shape '" + shape + "' (limb, head, box or none)");
        }
        bone.width = br.FloatOr(b, "width", 0.0f);
        bone.colorSlot = br.StringOr(b, "color", "");
        bone.z = br.IntOr(b, "z", 0);
        if (!br.Failed() && (bone.length < 0.0f || bone.width < 0.0f)) {
            br.Fail(bone.length < 0.0f ? "length" : "width", "must not be negative");
        }
        // A bone that failed one of the later checks is still added. The loop condition then ends
        // the pass and Parse discards the whole rig.
        data.bones.push_back(std::move(bone));
    }
}

// Slots are optional, but each needs a unique name, since skins address it by name, and an
// existing bone. A stored slot therefore has a valid bone index, unlike a bone's parent, which may
// be -1.
void ReadSlots(ContentReader& r, const nlohmann::json& root, SkeletonData& data) {
    const nlohmann::json& slots = OptionalArray(r, root, "slots");
    for (std::size_t i = 0; i < slots.size() && !r.Failed(); ++i) {
        ContentReader sr = r.Nested(Index("slots", i));
        const nlohmann::json& s = slots[i];
        SlotData slot;
        slot.name = sr.String(s, "name");
        std::string bone = sr.String(s, "bone");
        if (sr.Failed()) return;
        if (data.FindSlot(slot.name) >= 0) {
            sr.Fail("name", "slot '" + slot.name + "' is declared twice");
            return;
        }
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) {
            sr.Fail("bone", "unknown bone '" + bone + "'");
            return;
        }
        slot.attachment = sr.StringOr(s, "attachment", "");
        slot.colorSlot = sr.StringOr(s, "color", "");
        slot.width = sr.FloatOr(s, "width", 0.0f);
        slot.z = sr.IntOr(s, "z", 0);
        data.slots.push_back(std::move(slot));
    }
}

// Skins are the members of a JSON object, which nlohmann::json keeps sorted by key, so they are
// stored in alphabetical order and not in file order.
void ReadSkins(ContentReader& r, const nlohmann::json& root, SkeletonData& data) {
    const nlohmann::json& skins = OptionalObject(r, root, "skins");
    for (auto it = skins.begin(); it != skins.end() && !r.Failed(); ++it) {
        ContentReader sr = r.Nested("skins." + it.key());
        if (!it.value().is_object()) {
            sr.Fail("", "expected an object");
            return;
        }
        Skin skin(it.key());
        const nlohmann::json& colors = OptionalObject(sr, it.value(), "colors");
        for (auto c = colors.begin(); c != colors.end() && !sr.Failed(); ++c) {
            Color color;
            if (!c.value().is_string() || !ParseHexColor(c.value().get<std::string>(), color)) {
                sr.Fail("colors." + c.key(), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return;
            }
            skin.SetColor(c.key(), color);
        }
        const nlohmann::json& attachments = OptionalObject(sr, it.value(), "attachments");
        for (auto a = attachments.begin(); a != attachments.end() && !sr.Failed(); ++a) {
            // This lookup is why slots have to be read before skins.
            if (data.FindSlot(a.key()) < 0) {
                sr.Fail("attachments." + a.key(), "unknown slot '" + a.key() + "'");
                return;
            }
            // Null is stored as an empty name instead of being skipped. FindAttachment then finds
            // an entry that hides the slot, where a skipped one would look like a slot the skin
            // does not mention.
            if (a.value().is_null()) {
                skin.SetAttachment(a.key(), "");
            } else if (a.value().is_string()) {
                skin.SetAttachment(a.key(), a.value().get<std::string>());
            } else {
                sr.Fail("attachments." + a.key(), "expected a prop name or null");
                return;
            }
        }
        data.skins.push_back(std::move(skin));
    }
}

// Reads one list of keys for any key type: time and stepped are handled here, and `readValue`
// fills in only the value. Keys reach `out` with times inside [0, duration] and never decreasing.
// An absent list leaves `out` empty and counts as success.
template <class Key, class ReadValue>
bool ReadKeys(ContentReader& r, const nlohmann::json& timeline, const std::string& field, float duration,
              std::vector<Key>& out, ReadValue readValue) {
    const nlohmann::json& keys = OptionalArray(r, timeline, field);
    // Below any time that passes the range check, so the first key cannot fail the order check.
    float lastTime = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ContentReader kr = r.Nested(Index(field, i));
        Key key;
        key.time = kr.Float(keys[i], "time");
        readValue(kr, keys[i], key);
        key.stepped = kr.BoolOr(keys[i], "stepped", false);
        if (kr.Failed()) return false;
        if (key.time < 0.0f || key.time > duration) {
            kr.Fail("time", "must lie within [0, duration]");
            return false;
        }
        // Equal times are allowed: 0, 0.4, 0.4 passes, while 0.4 followed by 0.3 is refused.
        if (key.time < lastTime) {
            kr.Fail("time", "keys must be in time order");
            return false;
        }
        lastTime = key.time;
        out.push_back(key);
    }
    return !r.Failed();
}

// Each animation reads its duration first, because the key and event times are checked against it.
void ReadAnimations(ContentReader& r, const nlohmann::json& root, SkeletonData& data) {
    const nlohmann::json& animations = OptionalObject(r, root, "animations");
    for (auto it = animations.begin(); it != animations.end() && !r.Failed(); ++it) {
        ContentReader ar = r.Nested("animations." + it.key());
        const nlohmann::json& a = it.value();
        Animation anim;
        anim.name = it.key();
        anim.duration = ar.Float(a, "duration");
        if (ar.Failed()) return;
        // The negated form turns away NaN as well as zero and negative values. Looping playback
        // takes the time modulo the duration, so it has to be positive.
        if (!(anim.duration > 0.0f)) {
            ar.Fail("duration", "must be greater than 0");
            return;
        }
        const nlohmann::json& bones = OptionalObject(ar, a, "bones");
        for (auto b = bones.begin(); b != bones.end() && !ar.Failed(); ++b) {
            ContentReader tr = ar.Nested("bones." + b.key());
            BoneTimeline tl;
            tl.bone = data.FindBone(b.key());
            if (tl.bone < 0) {
                tr.Fail("", "unknown bone '" + b.key() + "'");
                return;
            }
            if (!b.value().is_object()) {
                tr.Fail("", "expected an object");
                return;
            }
            // The results of the three ReadKeys calls can be ignored: a failure stays recorded in
            // the reader, and the loop condition and Parse look there. Unlike the other two
            // tracks, a rotate key has no default for its value.
            ReadKeys(
                tr, b.value(), "rotate", anim.duration, tl.rotate,
                [](ContentReader& kr, const nlohmann::json& k, FloatKey& key) { key.value = kr.Float(k, "angle"); });
            // A missing x or y falls back to the value that changes nothing: 0 for the added
            // offset here, 1 for the scale factor below.
            ReadKeys(tr, b.value(), "translate", anim.duration, tl.translate,
                     [](ContentReader& kr, const nlohmann::json& k, Vec2Key& key) {
                         key.value = {kr.FloatOr(k, "x", 0.0f), kr.FloatOr(k, "y", 0.0f)};
                     });
            ReadKeys(tr, b.value(), "scale", anim.duration, tl.scale,
                     [](ContentReader& kr, const nlohmann::json& k, Vec2Key& key) {
                         key.value = {kr.FloatOr(k, "x", 1.0f), kr.FloatOr(k, "y", 1.0f)};
                     });
            anim.timelines.push_back(std::move(tl));
        }
        const nlohmann::json& events = OptionalArray(ar, a, "events");
        for (std::size_t i = 0; i < events.size() && !ar.Failed(); ++i) {
            ContentReader er = ar.Nested(Index("events", i));
            EventKey key;
            key.time = er.Float(events[i], "time");
            key.data.name = er.String(events[i], "name");
            key.data.intValue = er.IntOr(events[i], "int", 0);
            key.data.floatValue = er.FloatOr(events[i], "float", 0.0f);
            key.data.stringValue = er.StringOr(events[i], "string", "");
            if (!er.Failed() && (key.time < 0.0f || key.time > anim.duration)) {
                er.Fail("time", "must lie within [0, duration]");
            }
            anim.events.push_back(std::move(key));
        }
        // Events may be listed in any order, unlike keys, which are refused when out of order. The
        // stable sort keeps file order at equal times: hit at 0.4, step at 0.1, swing at 0.4
        // becomes step, hit, swing.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        data.animations.push_back(std::move(anim));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonLoader::Parse(const nlohmann::json& record, const std::string& rigName,
                                                    const std::string& file, ContentError* error) {
    ContentError local;
    // The reader needs somewhere to record failures even when the caller passes no error object,
    // so a local one takes its place. It is cleared next, so a reused object does not carry an old
    // failure into this parse.
    ContentError& err = error ? *error : local;
    err = ContentError{};
    ContentReader r(err, file);
    if (!record.is_object()) {
        r.Fail("", "a rig is a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = rigName;
    ReadBones(r, record, *data);
    if (!r.Failed()) ReadSlots(r, record, *data);
    if (!r.Failed()) ReadSkins(r, record, *data);
    if (!r.Failed()) ReadAnimations(r, record, *data);
    if (r.Failed()) return nullptr;
    // Has to wait until both lists are complete, as it stores indices into them and sorts by their
    // z values.
    data->BuildDrawOrder();
    return data;
}

std::shared_ptr<SkeletonData> SkeletonLoader::Load(const Content& content, const std::string& rigName,
                                                   ContentError* error) {
    ContentError local;
    ContentError& err = error ? *error : local;
    const std::string path = "rigs/" + rigName;
    // The content path has no extension; ".json" is added below only for the name shown in error
    // messages.
    std::optional<nlohmann::json> record = content.Load(path, &err);
    if (!record) return nullptr;
    return Parse(*record, rigName, path + ".json", &err);
}

}  // namespace bf
