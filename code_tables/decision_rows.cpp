/*
 * Publishes the columns of a decision row by name and derives composite texts from them. The kind
 * letter and type number are joined into JedinecnyTyp, and that text is the key by which the
 * description is looked up in the unit's code lists. The remaining texts join ODD, DIL, POR and
 * PSK into one label.
 */
#include "code_tables/decision_rows.h"

#include "code_tables/code_list_container.h"
#include "shared_routines/shared_utils.h"
#include "platform/rtl/convert.h"

void TRadekRozhodnuti::Publish(TPublisher<TRadekRozhodnuti>& p) {
    p.Prop("ODD", &TRadekRozhodnuti::ODD);
    p.Prop("DIL", &TRadekRozhodnuti::DIL);
    p.Prop("POR", &TRadekRozhodnuti::POR);
    p.Prop("PSK", &TRadekRozhodnuti::PSK);
    p.Prop("MAJ_KOD", &TRadekRozhodnuti::MAJ_KOD);
    p.Prop("MAJ_DRUH", &TRadekRozhodnuti::MAJ_DRUH);
    p.Prop("CisJedn", &TRadekRozhodnuti::CisJedn);
    p.Prop("DruhRozh", &TRadekRozhodnuti::GetDruhRozh, &TRadekRozhodnuti::SetDruhRozh);
    p.Prop("TypRozh", &TRadekRozhodnuti::TypRozh);
    p.Prop("TypRozh_nazev", &TRadekRozhodnuti::GetTypRozh_nazev);
    p.Prop("Vec", &TRadekRozhodnuti::Vec);
    p.Prop("Zadatel", &TRadekRozhodnuti::Zadatel);
    p.Prop("Datum_Podani", &TRadekRozhodnuti::Datum_Podani);
    p.Prop("Datum_vydani", &TRadekRozhodnuti::Datum_vydani);
    p.Prop("Datum_Doruceni", &TRadekRozhodnuti::Datum_Doruceni);
    p.Prop("Datum_Odvolani", &TRadekRozhodnuti::Datum_Odvolani);
    p.Prop("Datum_Vyrizeni_Odvolani", &TRadekRozhodnuti::Datum_Vyrizeni_Odvolani);
    p.Prop("Datum_Pravni_moc", &TRadekRozhodnuti::Datum_Pravni_moc);
    p.Prop("Platnost_OD", &TRadekRozhodnuti::Platnost_OD);
    p.Prop("Platnost_DO", &TRadekRozhodnuti::Platnost_DO);
    p.Prop("Poznamka", &TRadekRozhodnuti::Poznamka);
    p.Prop("OddDilPorPsk", &TRadekRozhodnuti::GetOddDilPorPsk);
    p.Prop("OddDilPorPskMinus", &TRadekRozhodnuti::GetOddDilPorPskMinus);
    p.Prop("JedinecnyTyp", &TRadekRozhodnuti::GetJedinecnyTyp);
}

// Goes from the owning container to its decision types and asks for POPIS of the one whose
// JedinecnyTyp equals this row's. The two early texts keep a missing container apart from a
// container without types.
std::string TRadekRozhodnuti::GetTypRozh_nazev() {
    TOwnerEntity* kontejner = GetciselQuiraOwnEnt();
    if (!kontejner) return "nil";
    auto* ciselQuira = As<TCiselQuira>(kontejner);
    TTypRozhodnutiMN* typy = ciselQuira ? ciselQuira->GetTypyRozhodnutiMN() : nullptr;
    if (!typy) return "*0";  // an emptied place holds no types
    std::string nazev;
    typy->PropertyPodleHodnotyProperty("JedinecnyTyp", GetJedinecnyTyp(), nazev, "POPIS");
    return nazev;
}

// ODD 12 with "A", "3" and "b" gives "  12A3b"; only ODD is padded, the other parts are joined as
// stored.
std::string TRadekRozhodnuti::GetOddDilPorPsk() const {
    return DoplnZleva(rtl::IntToStr(ODD), 4, ' ') + DIL + POR + PSK;
}

std::string TRadekRozhodnuti::GetOddDilPorPskMinus() const {
    return DoplnZleva(rtl::IntToStr(ODD), 4, '-') + DIL + POR + PSK;
}

// With no kind stored and TypRozh 4 the key is "S4", because the getter supplies the default
// letter.
std::string TRadekRozhodnuti::GetJedinecnyTyp() const { return BezMezer(GetDruhRozh() + rtl::IntToStr(TypRozh)); }
