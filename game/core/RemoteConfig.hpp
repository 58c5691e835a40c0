#pragma once
// The remotely tuned values: one instance on a kept-alive object of the boot scene. When it is created it
// registers a default for every key; when it starts it fetches the remote document (always fresh, cache age
// 0), activates it and copies every key into its MainModel field, on the main thread, whenever the answer
// arrives. Until then MainModel's initial values hold; afterwards the remote value or, failing that, the
// registered default. The fields are never refreshed later in the run.
//
// The boot hands in the URL from the command line (--remote-config URL) with Configure before it creates
// the object; without one the defaults are parsed as soon as the object starts.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Core.hpp"
#include "game/core/RemoteConfigService.hpp"

class RemoteConfig : public bf::Component {
    BF_COMPONENT(RemoteConfig)
public:
    // Keys of the remote document. "SHOW_INTERSTIAL_LEVEL_UP" is spelled so on the server.
    static constexpr const char* SHOW_INTER_AT_LEVEL = "SHOW_INTER_AT_LEVEL";
    static constexpr const char* SHOW_INTERS_BACK_HOME = "SHOW_INTERS_BACK_HOME";
    static constexpr const char* FIRST_OPEN_TO_GAME = "FIRST_OPEN_TO_GAME";
    static constexpr const char* SHOW_UPGRADE_BUTTON = "SHOW_UPGRADE_BUTTON";
    static constexpr const char* WATCH_AD_GET_DIAMOND = "WATCH_AD_GET_DIAMOND";
    static constexpr const char* WATCH_AD_GET_GOLD = "WATCH_AD_GET_GOLD";
    static constexpr const char* SHOW_WATCH_AD_DIAMOND = "SHOW_WATCH_AD_DIAMOND";
    static constexpr const char* WATCH_AD_DIAMOND_VALUE = "WATCH_AD_DIAMOND_VALUE";
    static constexpr const char* LEVEL_UNLOCK_UPGRADE = "LEVEL_UNLOCK_UPGRADE";
    static constexpr const char* LEVEL_DROP_KEY_TREASURE = "LEVEL_DROP_KEY_TREASURE";
    static constexpr const char* LEVEL_SHOW_AD_TROOP = "LEVEL_SHOW_AD_TROOP";
    static constexpr const char* LEVEL_SHOW_ITEMS = "LEVEL_SHOW_ITEMS";
    static constexpr const char* INTER_SHOP_INGAME_DURATION = "INTER_SHOP_INGAME_DURATION";
    static constexpr const char* LEVEL_SHOW_DRAGON = "LEVEL_SHOW_DRAGON";
    static constexpr const char* SHOW_DRAGON_DURATION = "SHOW_DRAGON_DURATION";
    static constexpr const char* ENEMY_BONUS_GOLD = "ENEMY_BONUS_GOLD";
    static constexpr const char* FREE_SPIN_DURATION = "FREE_SPIN_DURATION";
    static constexpr const char* NEXT_LEVEL_BACK_TO_MAIN = "NEXT_LEVEL_BACK_TO_MAIN";
    static constexpr const char* SHOW_INTERSTIAL_LEVEL_UP = "SHOW_INTERSTIAL_LEVEL_UP";
    static constexpr const char* IMPROVE_ENEMY_STAT = "IMPROVE_ENEMY_STAT";
    static constexpr const char* BONUS_DIAMOND_REWARD_ADS = "BONUS_DIAMOND_REWARD_ADS";
    static constexpr const char* SHOW_INTER_START_LEVEL = "SHOW_INTER_START_LEVEL";
    static constexpr const char* LEVEL_TEST_LIST = "LEVEL_TEST_LIST";
    // The house-ad network's fill rate (0..1) and rewarded-video seconds, as decimal texts.
    static constexpr const char* ADS_FILL_RATE = "ADS_FILL_RATE";
    static constexpr const char* ADS_SECONDS = "ADS_SECONDS";
    // The interstitials' pace, seconds as decimal texts: from one to the next, and after a rewarded video.
    static constexpr const char* ADS_INTERSTITIAL_INTERVAL = "ADS_INTERSTITIAL_INTERVAL";
    static constexpr const char* ADS_INTERSTITIAL_AFTER_VIDEO = "ADS_INTERSTITIAL_AFTER_VIDEO";
    // Removed from a listed test key's name to give the level it overrides ("LEVEL_TEST_5" -> "5").
    static constexpr const char* LEVEL_TEST_PREFIX = "LEVEL_TEST_";

    // Process-wide settings, read when the fetch starts. "" (the default) means no remote document.
    static void Configure(std::string url);
    static const std::string& ConfiguredUrl();
    static void SetTimeout(std::chrono::milliseconds timeout);

    RemoteConfig();
    // A copy gets a service of its own (its Awake registers the defaults); nothing fetched is shared.
    RemoteConfig(const RemoteConfig& other);
    ~RemoteConfig() override;

    void Awake() override { SetDefault(); }
    void Start() override { FetchDataAsync(); }
    void Update() override { service_->Update(); }

    // Registers the default of every key with the service.
    void SetDefault();
    // Fetches with a cache age of zero; FetchComplete follows on the main thread.
    void FetchDataAsync();
    // Activates whatever was fetched (also after a failed fetch); ParseData follows on the main thread.
    void FetchComplete(const RemoteConfigTask& task);
    // Copies every key into its MainModel field, whatever the outcome of the fetch and the activation.
    void ParseData(const RemoteConfigTask& task);

    // True once ParseData has run.
    bool parsed() const { return parsed_; }
    RemoteConfigService& service() { return *service_; }

private:
    std::unique_ptr<RemoteConfigService> service_;
    bool parsed_ = false;
};
