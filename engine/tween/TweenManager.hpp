#pragma once
// The engine service that runs tweens: movement, scale, rotation, colour, alpha and any float / Vec2 /
// colour value reached through a getter and a setter, each eased over a float clock of game time (or real
// time, see Tween::SetRealTime). Add it once to the engine:
//   engine.AddService(std::make_unique<TweenManager>(engine));
// It advances every running tween in its Update hook, right after the components' Updates. Tweens created
// before that point of a frame advance in the same frame; tweens created by a tween's callback start on the
// next frame.
//
// Every tween has a target object. Before each apply the target is checked: a tween whose target has been
// destroyed is killed silently (no OnComplete). Transform tweens target the Transform; for getter/setter
// tweens the target is the object whose life the functions depend on (a component, say). Callbacks may
// create and kill tweens, this one included.
//
// Not thread-safe: use it from the frame loop only.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace bf {

class TweenManager final : public EngineService {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- transforms (end values are absolute unless SetRelative) ----
    Tween Move(Transform& target, Vec2 worldPosition, float duration);
    Tween MoveX(Transform& target, float worldX, float duration);  // the other axis is left alone
    Tween MoveY(Transform& target, float worldY, float duration);
    Tween LocalMove(Transform& target, Vec2 localPosition, float duration);
    Tween LocalMoveX(Transform& target, float localX, float duration);
    Tween LocalMoveY(Transform& target, float localY, float duration);
    Tween Scale(Transform& target, Vec2 localScale, float duration);
    Tween Scale(Transform& target, float uniformScale, float duration);
    // Degrees, counter-clockwise, not wrapped: 0 to -810 turns more than twice.
    Tween Rotate(Transform& target, float worldDegrees, float duration);
    Tween LocalRotate(Transform& target, float localDegrees, float duration);

    // ---- any value, through a getter and a setter bound to target's life ----
    Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween To(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Only the alpha of a colour: red, green and blue are re-read at every apply, so a colour tween on the
    // same value can run alongside. From takes a float (the start alpha).
    Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
               float duration);

    // An empty sequence (see Sequence.hpp). With a target, it also dies with that object.
    Sequence CreateSequence(Object* target = nullptr);

    // Kills every running tween and sequence whose target is `target` (a sequence also when one of its
    // children's targets is). Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    // Running tweens and sequences (children of a sequence are not counted).
    int ActiveCount() const;

    void Update() override;

private:
    friend class Tween;
    friend class Sequence;
    struct Track;
    template <class T>
    struct ValueTrack;
    struct Record;

    Tween Create(Object* target, std::unique_ptr<Track> track, float duration);
    Record* Live(TweenId id) const;  // null once killed or swept
    bool Alive(const Record& r) const;
    bool Targets(const Record& r, const Object& target) const;
    void Advance(Record& r, double dt);
    // Puts r at time t (its delay included); true when it has reached its end.
    bool Seek(Record& r, double t);
    bool SeekSequence(Record& s, double t);
    void PlayEntriesTo(Record& s, double pos);
    void Rewind(Record& r);
    void Finish(Record& r);  // completes: kills r and its children, then runs OnComplete
    void KillSilently(Record& r);
    void Kill(TweenId id, bool complete);
    void Sweep();
    int EffectiveLoops(const Record& r) const;
    double Span(const Record& r) const;    // delay + one pass of every loop (one loop if endless)
    double Length(const Record& r) const;  // one loop, without the delay
    void Place(TweenId sequence, double at, TweenId child);
    void SetFrom(TweenId id, float value);
    void SetFrom(TweenId id, Vec2 value);
    void SetFrom(TweenId id, Color value);
    template <class T>
    void SetFromValue(TweenId id, T value);

    Engine& engine_;
    std::shared_ptr<int> alive_;  // handles hold a weak_ptr to it
    std::unordered_map<TweenId, std::unique_ptr<Record>> records_;
    std::vector<TweenId> running_;  // top-level tweens and sequences, in creation order
    TweenId nextId_ = 1;
};

}  // namespace bf
