#pragma once
// The handle of one playing sound. A voice id is a plain integer: the backend's voice slot in the low 16
// bits (stored as slot + 1, so 0 is never a real voice) and that slot's generation above. A slot's
// generation grows each time it starts a new sound, so an old id never matches the newer sound that
// reuses its slot: stopping or querying a stale id does nothing.
#include <cstdint>

namespace bf {

using VoiceId = std::uint64_t;

inline constexpr VoiceId kInvalidVoice = 0;

inline constexpr VoiceId MakeVoiceId(std::uint32_t slot, std::uint64_t generation) {
    return (generation << 16) | static_cast<VoiceId>((slot + 1) & 0xFFFFu);
}

// Slot index of a voice id, or -1 for the invalid id.
inline constexpr int VoiceSlot(VoiceId id) {
    return static_cast<int>(id & 0xFFFFu) - 1;
}

inline constexpr std::uint64_t VoiceGeneration(VoiceId id) {
    return id >> 16;
}

}  // namespace bf
