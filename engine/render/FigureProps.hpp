#pragma once
// The props a figure wears and carries, drawn along the bone of their slot from `s` (the joint) towards `e`
// (its tip), `width` across (the slot's width, scaled with the figure), in `color`. Every prop keeps its own
// proportions to the bone's length and the slot's width, so one prop suits a small miner and a giant.
// A mirrored bone frame (the figure faces left) draws the prop's mirror image.
//
// Heads ("headTop" bones: from the head's centre up, one head radius long):
//   face, face_zombie            eye, brow, nose / a hollow eye and a torn mouth, on the front of the head
//   helmet_round, helmet_tall    a dome with a nose guard / a tall pointed helmet
//   helmet_horned, helmet_broken a dome with horns / a dented dome with a crack
//   hood, cowl, hair_rags        an archer's peaked hood / a rounded cowl / torn hair
//   miner_cap                    a hard hat with a brim and a lamp
//   wizard_hat, crown            a tall bent cone on a brim / a crown of three points with a gem
//   beard                        a long beard under the chin
//   plume                        a feather curving back from the bone's start
// Bodies:
//   tunic, robe, rags            a short skirt, a long widening robe, a torn hem (from the waist down)
//   cape                         hanging from the shoulders behind the back
//   pauldron, cuirass            a shoulder plate over the joint / a breastplate on the torso
//   quiver, sack                 a quiver with fletchings / a miner's sack, on the back
//   back_banner, hanging_banner  a pole with a flag over the shoulders / a cloth hanging from a tower
//   round_shield, tall_shield    a round shield with a boss / a tall kite shield, on the forearm
// Weapons held at the bone's start:
//   longbow                      held in the middle, bulging towards the target, with its string
//   club, wizard_staff, healer_staff, rusty_sword
// The dragon:
//   dragon_wing, dragon_head, tail_spade   a scalloped wing / horns, eye and jaw along the snout / the tail's tip
#include <string_view>

#include "engine/core/Math.hpp"

namespace bf {

class Renderer;

// Draws the prop and returns true, or returns false (drawing nothing) for a name it does not know.
bool DrawFigureProp(Renderer& r, std::string_view name, Vec2 s, Vec2 e, float width, bool mirrored, Color c);

}  // namespace bf
