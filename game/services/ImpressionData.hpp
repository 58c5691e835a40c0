#pragma once
// One ad impression as the ad layer hears of it from the mediation service.
#include <string>

struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    double revenue = 0.0;  // US dollars
    std::string precision;
};
