/*
 * Marks its object at wake-up to outlive scene loads.
 */
#include "game/services/AppOpenAdLauncher.hpp"

void AppOpenAdLauncher::Awake() { gameObject().DontDestroyOnLoad(); }
