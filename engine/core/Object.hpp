#pragma once
// Object is the base of everything a scene holds (GameObject, Transform, Component). It carries a liveness
// token that Ref<T> watches, so "is my target still alive?" is always a safe question.
//
// Ref<T> is a non-owning reference that knows when its object is gone:
//   bf::Ref<Health> target = enemy->GetComponent<Health>();
//   if (Health* h = target.Get()) h->TakeDamage(5);   // null once the enemy was destroyed
// A Ref becomes null when the object's destruction is carried out (at the end of the frame in which
// Destroy was called) — exactly when the object stops receiving callbacks.
//
// Refs held by a template's components and pointing inside the template are remapped to the copy by
// Instantiate (see Engine::Instantiate); references to objects outside the copied tree are kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

namespace bf {

namespace detail {
// Shared by an object and the Refs that watch it; freed with the last of them. Counted without atomics:
// objects and Refs belong to the main thread.
struct LifeToken {
    bool destroyed = false;
    std::uint32_t holders = 1;
};

// One counted hold on a LifeToken.
class LifeHandle {
public:
    LifeHandle() = default;
    explicit LifeHandle(LifeToken* token) : token_(token) {
        if (token_) ++token_->holders;
    }
    LifeHandle(const LifeHandle& o) : LifeHandle(o.token_) {}
    LifeHandle(LifeHandle&& o) noexcept : token_(std::exchange(o.token_, nullptr)) {}
    LifeHandle& operator=(const LifeHandle& o) {
        LifeHandle copy(o);
        std::swap(token_, copy.token_);
        return *this;
    }
    LifeHandle& operator=(LifeHandle&& o) noexcept {
        LifeHandle moved(std::move(o));
        std::swap(token_, moved.token_);
        return *this;
    }
    ~LifeHandle() { Release(token_); }
    void reset() {
        Release(token_);
        token_ = nullptr;
    }
    bool alive() const { return token_ && !token_->destroyed; }
    static void Release(LifeToken* token) {
        if (token && --token->holders == 0) delete token;
    }

private:
    LifeToken* token_ = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : life_(new detail::LifeToken), id_(NextId()) {}
    // A copy (made by Instantiate) is a new object with its own token and id.
    Object(const Object&) : life_(new detail::LifeToken), id_(NextId()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->destroyed = true;
        detail::LifeHandle::Release(life_);
    }

    // Unique for the life of the process, never reused.
    std::uint64_t InstanceId() const { return id_; }
    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        life_->destroyed = true;
    }

private:
    template <class T>
    friend class Ref;
    static std::uint64_t NextId();

    detail::LifeToken* life_;  // one hold of its own
    std::uint64_t id_;
    bool destroyed_ = false;  // the token's flag, kept beside the object for the many checks of its own
};

namespace detail {
// Active only while Engine::Instantiate copies a tree: maps each source object to its copy, and collects
// every Ref copied meanwhile so it can be pointed at the copy afterwards.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    struct Fixup {
        void* ref;
        void (*apply)(void* ref, const CloneContext& ctx);
    };
    std::vector<Fixup> fixups;
    static CloneContext*& Current();
};
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    // Copies made while Instantiate copies a tree are remembered so they can be pointed at the copy.
    Ref(const Ref& other) : ptr_(other.ptr_), base_(other.base_), offset_(other.offset_), life_(other.life_) {
        RegisterForClone();
    }
    Ref(Ref&& other) noexcept
        : ptr_(std::exchange(other.ptr_, nullptr)),
          base_(std::exchange(other.base_, nullptr)),
          offset_(other.offset_),
          life_(std::move(other.life_)) {}
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        base_ = other.base_;
        offset_ = other.offset_;
        life_ = other.life_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = std::exchange(other.ptr_, nullptr);
        base_ = std::exchange(other.base_, nullptr);
        offset_ = other.offset_;
        life_ = std::move(other.life_);
        return *this;
    }
    Ref& operator=(T* object) {
        Assign(object);
        return *this;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    // The object, or null once it has been destroyed.
    T* Get() const { return life_.alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        base_ = nullptr;
        offset_ = 0;
        life_.reset();
    }
    // Two refs are equal when they point at the same live object (or both at nothing).
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    void Assign(T* object) {
        ptr_ = object;
        if (object) {
            base_ = static_cast<const Object*>(object);
            offset_ = reinterpret_cast<const char*>(object) - reinterpret_cast<const char*>(base_);
            life_ = detail::LifeHandle(base_->life_);
        } else {
            base_ = nullptr;
            offset_ = 0;
            life_.reset();
        }
    }
    void RegisterForClone() {
        if (auto* ctx = detail::CloneContext::Current(); ctx && ptr_) {
            ctx->fixups.push_back({this, &Ref::ApplyFixup});
        }
    }
    // Needs no complete T: copying a component that holds a Ref to a class only forward-declared is fine.
    // A copy has the same layout as its source, so the T part sits at the same offset from its Object.
    static void ApplyFixup(void* self, const detail::CloneContext& ctx) {
        auto* ref = static_cast<Ref*>(self);
        auto it = ctx.map.find(ref->base_);
        if (it == ctx.map.end()) return;
        Object* copy = it->second;
        ref->ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + ref->offset_);
        ref->base_ = copy;
        ref->life_ = detail::LifeHandle(copy->life_);
    }

    T* ptr_ = nullptr;
    const Object* base_ = nullptr;  // the same object seen as an Object (for Instantiate's remapping)
    std::ptrdiff_t offset_ = 0;     // ptr_ minus base_, in bytes
    detail::LifeHandle life_;
};

}  // namespace bf
