#pragma once
// OwnedSubscriptions moved to the core, where the screens between battles use it too.
#include "game/core/OwnedSubscriptions.hpp"
