/*
 * Builds the home screen's dragon under the given parent and fills it from the content. The
 * content is loaded first; ReadDragon then checks it and copies it straight into the new
 * component, and only after that succeeds are the figure, the gift and the click handler added.
 * Either failure ends the same way: one line on stderr, the object switched off and a null result.
 */
#include "game/scenes/DragonHomeBuilder.hpp"

#include <cstdio>

#include "engine/content/Content.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DragonRewards.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/DragonHome.hpp"

using namespace menu_style;
using bf::Color;
using bf::GameObject;

namespace {

// The reward list and flight of the home dragon; false (with the reason) when the file is unusable.
bool ReadDragon(const nlohmann::json& json, DragonHome& dragon, bf::ContentError& fault) {
    if (!json.is_object() || !json.contains("home") || !json["home"].is_object()) {
        fault.field = "home";
        fault.message = "expected an object";
        return false;
    }
    const nlohmann::json& home = json["home"];
    // From here the field is relative to "home": the readers below fill it in, and the failure
    // path puts "home." in front. The file name stays as the caller set it.
    fault.field.clear();
    if (home.contains("flyTime") && !home["flyTime"].is_number()) {
        fault = {fault.file, "home.flyTime", "expected a number"};
        return false;
    }
    // An absent flyTime or destination is no fault; the component keeps its own value.
    if (home.contains("flyTime")) dragon.flyTime = home["flyTime"].get<float>();
    if (home.contains("destination")) {
        const nlohmann::json& at = home["destination"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            fault = {fault.file, "home.destination", "expected two numbers"};
            return false;
        }
        dragon.destination = {at[0].get<float>(), at[1].get<float>()};
    }
    // A missing "rewards" goes to Read as a JSON null, so Read alone decides whether that is
    // acceptable.
    if (DragonRewards::ReadEase(home, dragon.ease, fault) &&
        DragonRewards::Read(home.contains("rewards") ? home["rewards"] : nlohmann::json(), dragon.myRewards, fault))
        return true;
    fault.field = "home." + fault.field;
    return false;
}

}  // namespace

// Returns null without creating anything when there is no content. On a fault the inactive object
// stays under home, but the caller still gets null.
GameObject* DragonHomeBuilder::Build(MenuWidgets& ui, GameObject& home, const bf::Content* content) {
    if (!content) return nullptr;
    bf::ContentError error;
    std::optional<nlohmann::json> json = content->Load(CONTENT_PATH, &error);
    GameObject* go = ui.Node("DragonHome", home, kCenter, {-1200.0f, 700.0f}, {260.0f, 200.0f});
    auto* dragon = go->AddComponent<DragonHome>();
    // After a good load the error is reset to carry just the file name, so that ReadDragon's
    // faults can name the file. After a failed load it keeps what Load reported.
    if (json) error = {std::string(CONTENT_PATH) + ".json", "", ""};
    if (!json || !ReadDragon(*json, *dragon, error)) {
        std::fprintf(stderr, "bannerfall: %s\n", error.What().c_str());
        go->SetActive(false);
        return nullptr;
    }
    // A red dragon with beating wings, horned head and spaded tail (its rig), carrying a gift box.
    bf::SkeletonGraphic* figure =
        ui.Figure("figure", *go, kCenter, {0.0f, 10.0f}, {260.0f, 200.0f}, "dragon", "default", 95.0f);
    // Replaces the position given at creation: from {0, 10} to {-10, -10}.
    bf::RectTransform::Of(figure->gameObject()).anchoredPosition = {-10.0f, -10.0f};
    dragon->figure = figure;
    GameObject* gift = ui.Box("gift", *go, kCenter, {0.0f, -80.0f}, {70.0f, 60.0f}, Color::Hex(0xe0b040), 10.0f);
    ui.Box("ribbon", *gift, kCenter, {0.0f, 0.0f}, {14.0f, 60.0f}, Color::Hex(0xd23a3a), 4.0f);
    bf::Button* button = go->AddComponent<bf::Button>();
    // Zero alpha, so this image shows nothing of its own over the figure.
    go->AddComponent<bf::Image>()->color = Color(0, 0, 0, 0);
    // The handler holds a Ref and tests it at each click, rather than relying on a raw pointer to
    // the component.
    bf::Ref<DragonHome> ref = dragon;
    button->onClick.AddListener([ref] {
        if (ref) ref->OnDragonClick();
    });
    dragon->myButton = button;
    go->name = "OnDragonClick";
    return go;
}
