#pragma once
// Our attribution service: events with a name and a map of texts, kept in the attribution table of
// AnalyticsDatabase. Sending never fails and returns at once.
#include <map>
#include <string>

class AttributionService {
public:
    static void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values = {});
};
