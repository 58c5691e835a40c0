// One seeded battle fought twice in the same process ends the same way: every unit at the same place with
// the same health, the statues alike. Nothing of the first battle (cached lookups, pair lists, stamps, pools)
// may leak into the second.
#include <vector>

#include "tests/game/battle/BattleFixture.hpp"

namespace {

class RepeatableBattleTest : public BattleTest {
protected:
    struct Outcome {
        std::vector<float> values;  // per unit: x, y, health; then both statues' health
        int alive = 0;
        float damage = 0.0f;  // health lost on both sides
    };

    // A fresh game and engine at the same seeds, twelve units a side (swords, spears, archers) in the
    // middle of the field, both armies attacking, 25 seconds of battle.
    Outcome Fight() {
        TearDown();
        SetUp();
        random.Seed(42);
        BuildBattle();
        std::vector<bf::Ref<CharacterController2D>> units;
        static constexpr int types[] = {0, 2, 4};
        for (int i = 0; i < 12; ++i) {
            const float y = -4.0f + static_cast<float>(i % 6) * 0.8f;
            units.emplace_back(PlayerUnit(types[i % 3], {-4.0f - static_cast<float>(i / 6), y}));
            units.emplace_back(EnemyUnit(types[(i + 1) % 3], {4.0f + static_cast<float>(i / 6), y}));
        }
        std::vector<float> full;
        for (const auto& u : units) full.push_back(u->GetHealth()->healthPoints);
        Frames(0.1f);
        player->OnAttackButtonClicked();
        enemy->SetArmyStatus(ArmyStatus::Attack);
        Frames(25.0f);

        Outcome out;
        for (std::size_t i = 0; i < units.size(); ++i) {
            CharacterController2D* u = units[i].Get();
            if (!u) {
                out.values.insert(out.values.end(), {0.0f, 0.0f, 0.0f});
                out.damage += full[i];
                continue;
            }
            ++out.alive;
            const bf::Vec2 p = u->transform().position();
            const float hp = u->GetHealth()->healthPoints;
            out.values.insert(out.values.end(), {p.x, p.y, hp});
            out.damage += full[i] - hp;
        }
        out.values.push_back(playerStatue->healthPoints);
        out.values.push_back(enemyStatue->healthPoints);
        return out;
    }
};

TEST_F(RepeatableBattleTest, TheSameSeededBattleTwiceEndsWithTheSamePositionsAndHealth) {
    const Outcome first = Fight();
    const Outcome second = Fight();
    EXPECT_GT(first.damage, 0.0f) << "the armies fought";
    EXPECT_EQ(first.alive, second.alive);
    ASSERT_EQ(first.values.size(), second.values.size());
    for (std::size_t i = 0; i < first.values.size(); ++i) {
        EXPECT_EQ(first.values[i], second.values[i]) << "value " << i << " (unit " << i / 3 << ")";
    }
}

}  // namespace
