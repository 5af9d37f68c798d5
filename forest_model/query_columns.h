#pragma once
// Columns of a query over the forest model, kept in model files: which column, from which
// object, under which condition, whether it is exported, the kind of its value and the length of
// a text field.
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

class TKolonkaDotazu : public Derive<TKolonkaDotazu, TObecnyLesniPrvek> {
public:
    using Derive::Derive;

    // Names of the value kinds, by their number.
    static constexpr int PocetDruhu = 18;
    static const char* const NazvyDruhu[PocetDruhu];

    std::string Kolonka;
    std::string Objekt;
    std::string Podminka;
    std::int32_t DelkaFtString = 0;

    std::string GetExportovat() const { return exportovat_; }
    // "ANO" when the trimmed, upper-cased text begins with "A", otherwise "NE".
    void SetExportovat(const std::string& value);
    std::string GetTypeKind_nazev() const;
    // Only one of the kind names exactly (case matters) changes the kind.
    void SetTypeKind_nazev(const std::string& value);
    int Druh() const { return druh_; }

    static void Publish(TPublisher<TKolonkaDotazu>& p);

private:
    std::string exportovat_;
    std::uint8_t druh_ = 0;
};

class TKolonkaDotazuMN : public TMnozinaTridy<TKolonkaDotazuMN, TKolonkaDotazu> {
public:
    TKolonkaDotazuMN() : TMnozinaTridy("KOL_DOT") {}
    explicit TKolonkaDotazuMN(TEnvelopeTag t) : TMnozinaTridy(t) {}

    std::string Nazev;
    std::string OdkudPochazi;

    static void Publish(TPublisher<TKolonkaDotazuMN>& p);
};

void RegisterQueryColumnClasses();
