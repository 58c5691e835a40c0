#pragma once
// The home screen's dragon: its drawing, its button and its reward list from the content file "Dragon"
// (a missing or broken file is reported and the dragon stays away).
#include "engine/core/Core.hpp"

namespace bf {
class Content;
}
class MenuWidgets;

class DragonHomeBuilder {
public:
    static constexpr const char* CONTENT_PATH = "Dragon";
    static bf::GameObject* Build(MenuWidgets& ui, bf::GameObject& home, const bf::Content* content);
};
