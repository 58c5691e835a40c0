#pragma once
// An engine-only scene that exercises the whole presentation layer in one picture: two rigs walking and
// idling, a particle effect, a tween, a button that toggles something and a text. The program opens it when
// no game scenes are registered (and tests/e2e/demo.script screenshots it).
namespace bf {

class Scene;

// Fills scene with the demo's objects. Object paths: "DemoCanvas/Title", "DemoCanvas/ToggleFire" (a button
// that starts and stops the fire), "DemoCanvas/FireState" (its label: "Fire: on" / "Fire: off"),
// "DemoCanvas/Cooldown" (a radial fill), "Fire", "Walker", "Idler".
void BuildDemoScene(Scene& scene);

}  // namespace bf
