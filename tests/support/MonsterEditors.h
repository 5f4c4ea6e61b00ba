#pragma once

#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "sheets/monsters/EditMonsterMultiattackView.h"
#include "sheets/monsters/EditMonsterSpellcastingView.h"
#include "sheets/monsters/MonsterBasicAttackView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "sync/ChangeData.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot::testing {

// An open game with the three monster ability editors on a phone canvas, hidden, and an Ogre (Str 19,
// Dex 8, challenge rating 2: proficiency +2) with a Greatclub and a Javelin.
class MonsterEditors {
public:
    static inline const MonsterAbility greatclub{
        "Greatclub",
        "Melee Weapon Attack: +6 to hit, reach 5 ft., one target. Hit: 13 (2d8 + 4) bludgeoning damage.", 6};
    static inline const MonsterAbility javelin{"Javelin",
                                               "Ranged Weapon Attack: +6 to hit, range 30 ft./120 ft., one "
                                               "target. Hit: 11 (2d6 + 4) piercing damage.",
                                               6};

    MonsterEditors() {
        ogre.strength = 19;
        ogre.dexterity = 8;
        ogre.cr = 2;
        ogre.abilities = {greatclub, javelin};
        basic.AttachView(phone.canvas);
        multi.AttachView(phone.canvas);
        spellcasting.AttachView(phone.canvas);
    }

    // The one "modify" record on its way, which the log forgets; none when nothing or more was sent.
    std::optional<ChangeData> TakeModify() {
        const auto sent = scene.TakeSent();
        if (!sent || sent->size() != 1 || (*sent)[0].Get("type") != "modify") {
            return std::nullopt;
        }
        return (*sent)[0];
    }
    // The names of the entries the record lists.
    static std::vector<std::string> EntryNames(const ChangeData& record) {
        std::vector<std::string> names;
        for (const MonsterAbility& entry :
             record.GetMonsterAbilities("abilities").value_or(std::vector<MonsterAbility>{})) {
            names.push_back(entry.name);
        }
        return names;
    }
    std::string LastFlash() const { return flash.Messages().empty() ? "" : flash.Messages().back(); }
    // A send now is refused: a log already waits.
    void HoldTheLog() { scene.logs.SendChange(LogScene::Modify(ogre.id, "note", "waiting")); }

    LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    PhoneCanvas phone;
    MonsterBasicAttackView& basic = scene.env.scene.Create<MonsterBasicAttackView>();
    EditMonsterMultiattackView& multi = scene.env.scene.Create<EditMonsterMultiattackView>();
    EditMonsterSpellcastingView& spellcasting = scene.env.scene.Create<EditMonsterSpellcastingView>();
    Monster& ogre = scene.Make<Monster>("100000001", "Ogre");
};

} // namespace talemoot::testing
