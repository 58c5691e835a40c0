#pragma once
// SkeletonLoader: reads a rig from content ("rigs/soldier" is content/rigs/soldier.json). Never throws: a broken
// file gives null and a ContentError naming the file and the field ("bones[3].parent: unknown bone 'arm'").
//
// Rig format (JSON object; distances in world units, angles in degrees counter-clockwise, times in seconds):
// {
//   "bones": [                        // parents before children; the first bone is usually the root
//     { "name": "root" },
//     { "name": "torso", "parent": "root",
//       "length": 0.5,                // along the bone's own +x                          (default 0)
//       "x": 0, "y": 0.9,             // setup offset from the parent's joint, parent frame (default 0)
//       "rotation": 90,               // setup rotation relative to the parent             (default 0)
//       "scaleX": 1, "scaleY": 1,     //                                                   (default 1)
//       "shape": "limb",              // "limb" (thick stroke), "head" (circle), "box", "none" (default)
//       "width": 0.2,                 // stroke width / head diameter                      (default 0)
//       "color": "body",              // colour slot: the skins give its colour           (default: white)
//       "z": 3 }                      // draw order, lower is further back; ties in file order (default 0)
//   ],
//   "slots": [                        // optional: places where skins hang props
//     { "name": "weapon", "bone": "forearmR", "attachment": "sword", "color": "weapon", "width": 0.08, "z": 9 }
//   ],                                //   attachment: the setup prop ("" or absent: none)
//   "skins": {                        // optional; "default" is the fallback of every other skin
//     "default": { "colors": { "body": "#5a6b7c", "skin": "#f1c9a5" },  // "#RRGGBB" or "#RRGGBBAA"
//                  "attachments": { "weapon": "sword" } },              // prop per slot; "" or null hides it
//     "black_0": { "colors": { "body": "#2b2b2b" } }
//   },
//   "animations": {                   // optional
//     "attack": {
//       "duration": 0.8,              // > 0
//       "bones": {                    // keys relative to the setup pose, times ascending in [0, duration]
//         "armR": { "rotate":    [ { "time": 0, "angle": 0 }, { "time": 0.4, "angle": -90, "stepped": true } ],
//                   "translate": [ { "time": 0, "x": 0, "y": 0 } ],   // added to the setup offset
//                   "scale":     [ { "time": 0, "x": 1, "y": 1 } ] }  // multiplies the setup scale
//       },
//       "events": [ { "time": 0.4, "name": "hit", "int": 0, "float": 0, "string": "" } ]  // payload optional
//     }
//   }
// }
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.hpp"
#include "engine/content/Content.hpp"

namespace bf {

class SkeletonLoader {
public:
    // Loads "rigs/<rigName>" through `content`. Null on failure, with `error` filled when given.
    static std::shared_ptr<SkeletonData> Load(const Content& content, const std::string& rigName,
                                              ContentError* error = nullptr);
    // Builds a rig from an already parsed record; `file` is the name used in error messages.
    static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& record, const std::string& rigName,
                                               const std::string& file, ContentError* error = nullptr);
};

}  // namespace bf
