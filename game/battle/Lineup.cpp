/*
 * Turns the troop and zombie records into a list of pictures, then draws them one by one with an
 * off-screen renderer. Run finds the content and calls Write, which gets the list from Entries
 * and, for each entry, loads the rig, poses it and saves a PNG. Errors travel back as text through
 * the `error` arguments, and the first one ends the run; pictures saved before it stay on disk.
 */
#include "game/battle/Lineup.hpp"

#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/core/GameTypes.hpp"

namespace {

constexpr const char* TROOPS_FILE = "Scenes/Troops";
constexpr const char* ZOMBIES_FILE = "Scenes/Zombies";
constexpr const char* ZOMBIE_PREFIX = "Zombie_";

std::string ClassName(int characterClass) {
    return std::string(ToString(static_cast<CharacterClass>(characterClass)));
}

}  // namespace

std::vector<Lineup::Entry> Lineup::Entries(const bf::Content& content, bf::ContentError& error) {
    std::vector<Entry> out;
    const auto troops = content.Load(TROOPS_FILE, &error);
    if (!troops) return {};
    const auto zombies = content.Load(ZOMBIES_FILE, &error);
    if (!zombies) return {};

    // The reader gets the file's name so that its errors can say which file is at fault.
    bf::ContentReader tr(error, std::string(TROOPS_FILE) + ".json");
    struct Troop {
        std::string name, rig;
        CharacterClass characterClass;
    };
    std::vector<Troop> types;
    for (const auto& rec : tr.Array(*troops, "troops")) {
        const int c = tr.Int(rec, "characterClass");
        types.push_back({ClassName(c), tr.String(rec, "rig"), static_cast<CharacterClass>(c)});
    }
    // The wizard's soldier wears the swordsman's look of its side.
    const auto& summon = tr.Object(*troops, "summon");
    types.push_back({"Summon", tr.String(summon, "rig"), static_cast<CharacterClass>(tr.Int(summon, "characterClass"))});
    // Checked once after all the troop reads, so no entry is built from a record that failed to
    // parse.
    if (tr.Failed()) return {};
    for (const bool player : {true, false}) {
        for (const Troop& t : types) {
            // The outer loop makes this list every type for the player first, then every type
            // again for the enemy.
            out.push_back({std::string(player ? "player_" : "enemy_") + t.name + ".png", t.rig,
                           CharacterController2D::TroopSkin(t.characterClass, player, 0), !player});
        }
    }

    bf::ContentReader zr(error, std::string(ZOMBIES_FILE) + ".json");
    for (const auto& rec : zr.Array(*zombies, "zombies")) {
        std::string name = ClassName(zr.Int(rec, "characterClass"));
        // rfind at position 0 is a "starts with" test: "Zombie_Giant" becomes "Giant" and gives
        // "zombie_Giant.png", while a name without the prefix is kept whole.
        if (name.rfind(ZOMBIE_PREFIX, 0) == 0) name = name.substr(std::string(ZOMBIE_PREFIX).size());
        // Zombies are built wearing their rig's first numbered skin.
        out.push_back({"zombie_" + name + ".png", zr.String(rec, "rig"), "1", true});
    }
    // A bad zombie record also throws away the troop entries already collected, so the caller gets
    // the whole line-up or nothing.
    if (zr.Failed()) return {};
    return out;
}

bool Lineup::Write(const bf::Content& content, const std::filesystem::path& dir, std::string& error) {
    bf::ContentError contentError;
    const std::vector<Entry> entries = Entries(content, contentError);
    // Empty can only mean failure here: a successful read yields at least the two "Summon"
    // entries.
    if (entries.empty()) {
        error = contentError.What();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return false;
    }
    std::unique_ptr<bf::Renderer> renderer = bf::Renderer::CreateHeadless(&error);
    if (!renderer) return false;

    // World units (+y up) to canvas pixels (+y down), the feet at the picture's feet point in the canvas's
    // top-left corner.
    const bf::Affine2D worldToCanvas =
        bf::Affine2D::Translation({static_cast<float>(FEET_X), static_cast<float>(FEET_Y)}) *
        bf::Affine2D::Scale({PIXELS_PER_UNIT, -PIXELS_PER_UNIT});
    bf::SkeletonPose pose;
    for (const Entry& entry : entries) {
        bf::ContentError rigError;
        std::shared_ptr<const bf::SkeletonData> data = bf::SkeletonLoader::Load(content, entry.rig, &rigError);
        if (!data) {
            error = rigError.What();
            return false;
        }
        const bf::Skin* skin = data->FindSkin(entry.skin);
        // Both are checked before posing because the skin is dereferenced and "idle" is played
        // below. When both are missing, the message names the skin.
        if (!skin || !data->FindAnimation("idle")) {
            error = "rig '" + entry.rig + "' has no " + (skin ? "\"idle\" animation" : "skin '" + entry.skin + "'");
            return false;
        }
        bf::Skeleton skeleton(data);
        skeleton.flipX = entry.facesLeft;
        skeleton.SetSkin(*skin);
        skeleton.SetToSetupPose();
        bf::AnimationState state(data);
        state.SetAnimation(0, "idle", true);
        // A step of zero leaves "idle" at its beginning, so repeated runs draw the same pose.
        // Apply has to come before the world transforms and BuildPose, or the picture would miss
        // the animation.
        state.Update(0.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        skeleton.BuildPose(pose);

        renderer->BeginFrame(bf::Color(0.0f, 0.0f, 0.0f, 0.0f));
        // The rig's origin lands on pixel (240, 360), and a point one unit right and one up lands
        // on (320, 280). The picture therefore shows 4.5 units above the feet, half a unit below
        // and 3 to each side.
        renderer->SetTransform(worldToCanvas);
        bf::SkeletonRenderer::DrawPose(*renderer, pose, bf::Color::White());
        const std::filesystem::path file = dir / entry.file;
        if (!renderer->SavePngRegion(file.string(), 0, 0, WIDTH, HEIGHT)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

int Lineup::Run(const std::filesystem::path& dir) {
    const bf::Content content(bf::Content::FindRoot());
    std::string error;
    if (!Write(content, dir, error)) {
        std::fprintf(stderr, "bannerfall lineup: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
