/*
 * Runs a miner's round: reserve a slot at an ore, dig until the bag is full, head for the border
 * and free the slot for another miner. ChooseOre makes the reservation and FreeMiningSlot undoes
 * it, with targetOre and lastSlot recording which slot is held, so those two fields and the ore's
 * availability flags must change together. TakeGold ends the digging, and ResetGold readies the
 * miner for the next trip. The rest is display: the bag, the pick, the speed effects and the
 * flying gold text.
 */
#include "game/battle/Miner.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GoldOre.hpp"
#include "game/battle/GoldTextPopup.hpp"

void Miner::Awake() {
    goldOres.clear();
    for (GoldOre* ore : scene().FindObjectsOfType<GoldOre>(true)) goldOres.emplace_back(ore);
    if (auto* canvas = goldCanvas.Get()) canvas->SetActive(false);
    if (auto* bag = goldBag.Get()) bag->SetActive(false);
}

void Miner::Start() {
    Troop::Start();
    CharacterController2D* unit = characterController2D.Get();
    if (!unit) return;
    unit->ActiveObserver(false);
    numberOfGold = 0;
    if (!IsBack()) ChooseOre(true);
    reachSubscription_.Add(unit->reachDestinationEvent.Subscribe([this] { OnReachDestination(); }));
    // The bag size replaces whatever maxGold held, so a bonus added through SetBonusMaxGold has to
    // come after Start.
    maxGold = static_cast<int>(unit->bagSize);
    if (unit->isPlayerTrooper) {
        if (isBuffing) {
            PlaySpeedFX();
        } else {
            StopSpeedFX();
        }
    }
}

void Miner::OnDestroy() {
    // The handler captures this, so it must be gone before the miner is.
    reachSubscription_.Clear();
    Troop::OnDestroy();
}

bool Miner::IsBack() const {
    const CharacterController2D* unit = characterController2D.Get();
    return unit && unit->status == ArmyStatus::Back;
}

void Miner::FindNearestOre() {
    targetOre.Reset();
    const bf::Vec2 pos = transform().position();
    float best = 0.0f;
    for (const auto& ref : goldOres) {
        GoldOre* ore = ref.Get();
        if (!ore || !ore->CanMine()) continue;
        const float d = bf::Vec2::Distance(pos, ore->transform().position());
        // The empty targetOre marks that nothing is chosen yet, so the first usable ore wins at
        // any distance. With ores at 5, 3 and 4 units the choice goes from 5 to 3 and stays there;
        // a tie keeps the earlier one.
        if (!targetOre || d < best) {
            targetOre = ore;
            best = d;
        }
    }
}

void Miner::ChooseOre(bool fromHome) {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->isDead) return;
    // Already holding a slot (another miner's freed slot was offered to it first): keep it.
    if (targetOre) return;
    FindNearestOre();
    GoldOre* ore = targetOre.Get();
    if (!ore) {
        // With nothing to dig, a miner called from home stands where it is, and one already out in
        // the field walks back to the border.
        if (fromHome) {
            unit->SetDestination(unit->transform().position());
        } else {
            unit->GoToBorder();
        }
        return;
    }
    bf::GameObject* slot = nullptr;
    // The slot is taken now, before the walk, so no other miner sets out for it. The left one goes
    // first, and lastSlot must name the slot taken, because FreeMiningSlot reopens whichever it
    // names.
    if (ore->isLSAvailable) {
        lastSlot = false;
        ore->isLSAvailable = false;
        slot = ore->leftSlot.Get();
    } else if (ore->isRSAvailable) {
        lastSlot = true;
        ore->isRSAvailable = false;
        slot = ore->rightSlot.Get();
    } else {
        targetOre.Reset();
        return;
    }
    unit->target = slot;
    ore->AddWorker(*this);
}

void Miner::OnReachDestination() {
    if (!targetOre) return;
    CharacterController2D* unit = characterController2D.Get();
    if (!unit) return;
    const float sx = std::fabs(unit->transform().localScale.x);
    // Face the ore: right from its left slot, left from its right slot.
    unit->transform().localScale.x = lastSlot ? -sx : sx;
}

void Miner::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    // A miner already swinging is left alone, so repeated calls do not restart the loop.
    if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
    unit->SetAnimation(0, "attack", true);
    unit->SetAnimationSpeed(unit->attackSpeed + bonusAnimSpeed);
    unit->bodyState = BodyState::Attacking;
}

void Miner::TakeGold(int amount) {
    numberOfGold += amount;
    if (numberOfGold > 0) ShowGoldBag(true);
    if (numberOfGold < maxGold) return;
    ShowPickaxe(false);
    // Gold beyond the bag's size is dropped: 95 carried plus 10 dug with a limit of 100 leaves
    // 100.
    numberOfGold = maxGold;
    // A miner under a Back order is already on its way home and needs no second order.
    if (!IsBack()) {
        if (CharacterController2D* unit = characterController2D.Get()) unit->GoToBorder();
    }
    FreeMiningSlot();
}

void Miner::FreeMiningSlot() {
    GoldOre* ore = targetOre.Get();
    if (!ore) return;
    if (lastSlot) {
        ore->isRSAvailable = true;
    } else {
        ore->isLSAvailable = true;
    }
    // Whoever gave up its slot no longer works here: an ore that runs dry later does not call it back.
    ore->RemoveWorker(*this);
    // The slot is open and the target cleared before the call below, so the next miner can reserve
    // this very slot.
    targetOre.Reset();
    CallAnotherMiner(false);
    if (CharacterController2D* unit = characterController2D.Get()) {
        unit->SetAnimationSpeed(1.0f);
        // The swing that was under way will not end in a loop's end: put the pick away, or it would still
        // take gold from any deposit the miner walks past.
        unit->ActiveWeapon(false);
    }
}

// Asks just one miner, the first that is alive, without an ore, not full and not heading back, as
// a single slot has opened.
void Miner::CallAnotherMiner(bool) {
    for (Miner* other : scene().FindObjectsOfType<Miner>()) {
        if (other == this || other->targetOre || other->IsFull() || other->IsBack()) continue;
        const CharacterController2D* unit = other->characterController2D.Get();
        if (!unit || unit->isDead) continue;
        // Passing true keeps the other miner in place if it finds no ore, instead of sending it to
        // the border.
        other->ChooseOre(true);
        return;
    }
}

void Miner::ResetGold() {
    numberOfGold = 0;
    ShowPickaxe(true);
    ShowGoldBag(false);
}

void Miner::ShowGoldBag(bool shown) {
    if (auto* bag = goldBag.Get(); bag && bag->activeSelf() != shown) bag->SetActive(shown);
}

void Miner::ShowPickaxe(bool shown) {
    CharacterController2D* unit = characterController2D.Get();
    bf::SkeletonAnimation* figure = unit ? unit->skeleton.Get() : nullptr;
    bf::Skeleton* rig = figure ? figure->skeleton() : nullptr;
    if (!rig) return;
    if (shown) {
        // This resets every slot of the figure, not just the pick's, so other attachment changes
        // are undone too.
        rig->SetSlotsToSetupPose();
    } else {
        rig->SetAttachment(pickaxe, "");
    }
}

// Shows numberOfGold as it stands, so it has to be called before ResetGold clears the count.
void Miner::ShowGoldText(bf::Vec2 endPos) {
    bf::GameObject* canvas = goldCanvas.Get();
    bf::Text* text = goldText.Get();
    if (!canvas || !text) return;
    bf::RectTransform* rect = GoldTextPopup::Show(*canvas, *text, numberOfGold);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens || !rect) return;
    // The canvas's prepared pop: it swells and settles.
    bf::Transform* ct = &canvas->transform();
    // Copying the sign keeps the canvas mirrored the way it was while its size grows from 0.6 to
    // 1.
    ct->localScale = {std::copysign(0.6f, ct->localScale.x), 0.6f};
    tweens->To(
        *ct, [ct] { return std::fabs(ct->localScale.y); },
        [ct](float s) {
            ct->localScale = {std::copysign(s, ct->localScale.x), s};
        },
        1.0f, 0.25f);
    // The text flies to endPos while the miner walks on: its canvas offset is worked out every frame.
    const auto* c = canvas->GetComponent<bf::Canvas>();
    const float unitsPerPixel = c ? c->worldUnitsPerPixel : 1.0f;
    tweens->To(
        *rect, [] { return 0.0f; },
        [rect, ct, endPos, unitsPerPixel](float t) {
            // As t goes from 0 to 1 the text covers that share of the remaining way, turned from
            // world units into canvas pixels. With endPos 3 units to the right and 0.01 units a
            // pixel, t = 0.5 gives 150 pixels.
            rect->anchoredPosition = (endPos - ct->position()) * (t / unitsPerPixel);
        },
        1.0f, 2.0f);
    GoldTextPopup::FadeAndHide(*tweens, *canvas, *text, 2.0f);
}

void Miner::PlaySpeedFX() {
    if (auto* fx = speedBuffFX.Get()) fx->Play();
    if (auto* fx = speedFX.Get()) fx->Play();
}

void Miner::StopSpeedFX() {
    if (auto* fx = speedBuffFX.Get()) fx->Stop();
    if (auto* fx = speedFX.Get()) fx->Stop();
}
