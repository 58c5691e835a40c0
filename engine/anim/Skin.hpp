#pragma once
// Skin: a named set of looks for a rig. It maps colour slot names ("body", "skin", "weapon", ...) to colours and
// attachment slot names ("weapon", "hat", ...) to the prop drawn there ("sword", "bow"; "" hides the slot).
// Skins are values: copy one, add another into it (later entries override earlier ones), set it on a Skeleton.
//   Skin combined("new-skin");
//   combined.AddSkin(*data.FindSkin("black_1"));
//   skeleton.SetSkin(combined);
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace bf {

class Skin {
public:
    Skin() = default;
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Sets (or overrides) an entry.
    void SetColor(const std::string& colorSlot, Color color);
    void SetAttachment(const std::string& slot, std::string attachment);

    // The skin's entry, or nothing when the skin does not mention the slot.
    std::optional<Color> FindColor(const std::string& colorSlot) const;
    const std::string* FindAttachment(const std::string& slot) const;

    // Copies every entry of `other` into this skin; entries of `other` win over entries already here.
    void AddSkin(const Skin& other);

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, std::string>>& attachments() const { return attachments_; }

private:
    std::string name_;
    // A handful of entries per skin: flat vectors beat maps here.
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, std::string>> attachments_;
};

}  // namespace bf
