#pragma once

#include "rules/DamageType.h"
#include "rules/Weapon.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class DiagnosticLog;
}

// A weapons table in JSON, read for making weapon templates: nothing in the running game
// reads it. Its texts are written as a rulebook gives them ("1d8", "15 gp", "thrown (range
// 20/60)"); what does not read is said in a diagnostic line and given a plain default.
class WeaponsData {
public:
    struct WeaponDataRaw {
        std::string name;
        std::string category;
        std::string cost;
        std::string damage_dice;
        std::string damage_type;
        std::string weight;
        std::vector<std::string> properties;
    };

    // The template values of one record.
    class WeaponData {
    public:
        WeaponData(const WeaponDataRaw& record, platform::DiagnosticLog& diagnostics)
            : raw(record)
            , log(diagnostics) {}

        const std::string& Name() const { return raw.name; }
        Weapon::Type Type() const;
        int32_t NumDamageDice() const;
        int32_t DamageDiceSize() const;
        talemoot::DamageType DamageType() const;
        bool Light() const { return Has("light"); }
        bool Finesse() const { return Has("finesse"); }
        bool Heavy() const { return Has("heavy"); }
        bool Reach() const { return Has("reach"); }
        bool Loading() const { return Has("loading"); }
        bool TwoHanded() const { return Has("two-handed"); }
        bool Thrown() const { return Mentions("thrown"); }
        bool Ammunition() const { return Mentions("ammunition"); }
        bool Versatile() const { return Mentions("versatile"); }
        // In gold pieces.
        float Value() const;
        // In pounds.
        float Weight() const;
        int32_t VersatileDamageDiceSize() const;
        // In squares.
        int32_t Range() const;
        int32_t LongRange() const;

    private:
        bool Has(std::string_view property) const;
        bool Mentions(std::string_view word) const;
        // The first property that mentions a range, if any.
        const std::string* RangeProperty() const;

        const WeaponDataRaw& raw;
        platform::DiagnosticLog& log;
    };

    // The table's records. A text that is no JSON array gives none; a record whose damage
    // dice do not read is left out; each is said in a diagnostic line.
    static WeaponsData Read(std::string_view text, platform::DiagnosticLog& log);
    // "weapons.json" in the "Data" folder under the application's data folder; none when the
    // file is missing.
    static WeaponsData Load(const std::filesystem::path& dataFolder, platform::DiagnosticLog& log);

    // The first record whose name matches, ignoring capitals and blanks.
    std::optional<WeaponData> For(std::string_view name) const;

    std::vector<WeaponDataRaw> weapons;

private:
    explicit WeaponsData(platform::DiagnosticLog& diagnostics)
        : log(&diagnostics) {}

    platform::DiagnosticLog* log;
};

} // namespace talemoot
