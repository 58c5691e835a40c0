/*
 * Keeps a skin's colours and props as key/value pairs in flat vectors; the setters overwrite an
 * existing key in place, so each key occurs once and a lookup can stop at its first hit.
 */
#include "engine/anim/Skin.hpp"

namespace bf {

void Skin::SetColor(const std::string& colorSlot, Color color) {
    for (auto& [key, value] : colors_) {
        if (key == colorSlot) {
            value = color;
            return;
        }
    }
    colors_.emplace_back(colorSlot, color);
}

void Skin::SetAttachment(const std::string& slot, std::string attachment) {
    for (auto& [key, value] : attachments_) {
        if (key == slot) {
            value = std::move(attachment);
            return;
        }
    }
    attachments_.emplace_back(slot, std::move(attachment));
}

std::optional<Color> Skin::FindColor(const std::string& colorSlot) const {
    for (const auto& [key, value] : colors_) {
        if (key == colorSlot) return value;
    }
    return std::nullopt;
}

// The pointer goes into the vector, so adding an attachment can invalidate it. Null means the slot
// is not mentioned, which differs from a found but empty name.
const std::string* Skin::FindAttachment(const std::string& slot) const {
    for (const auto& [key, value] : attachments_) {
        if (key == slot) return &value;
    }
    return nullptr;
}

// Entries are merged through the setters; the name stays this skin's own.
void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, value] : other.colors_) SetColor(key, value);
    for (const auto& [key, value] : other.attachments_) SetAttachment(key, value);
}

}  // namespace bf
