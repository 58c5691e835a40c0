/*
 * Lets core tests check which lifecycle callbacks ran and in what order. A Recorder appends its id
 * and the callback's name to a Log, for example "a.Awake", and a test then looks for whole lines,
 * compares their positions or counts them. Several recorders can share one Log, which gives a
 * single order across components.
 */
#pragma once
// Small fixtures shared by the core tests: a component that records its lifecycle calls into a log.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace bf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Log {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const {
        for (const auto& l : lines) {
            if (l == s) return true;
        }
        return false;
    }
    // Gives the first match or -1, so check that a line is present before comparing positions: -1
    // sorts before any real index.
    int IndexOf(const std::string& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == s) return static_cast<int>(i);
        }
        return -1;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (const auto& l : lines) n += l == s ? 1 : 0;
        return n;
    }
};

class Recorder : public Component {
    BF_COMPONENT(Recorder)
public:
    Recorder() = default;
    Recorder(Log* log, std::string id) : log(log), id(std::move(id)) {}
    // Not owned: the Log has to be set before the first callback and outlive the component, as
    // OnDestroy writes to it too.
    Log* log = nullptr;
    std::string id;
    void Awake() override { log->Add(id + ".Awake"); }
    void OnEnable() override { log->Add(id + ".OnEnable"); }
    void Start() override { log->Add(id + ".Start"); }
    void Update() override { log->Add(id + ".Update"); }
    void LateUpdate() override { log->Add(id + ".LateUpdate"); }
    void OnDisable() override { log->Add(id + ".OnDisable"); }
    void OnDestroy() override { log->Add(id + ".OnDestroy"); }
};

}  // namespace bf::test
