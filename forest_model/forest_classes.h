#pragma once
// The element classes of one management unit and the sets that hold each level:
//
//   TLHC (lhc.h) > TOddeleniMN > TOddeleni > TDilecMN > TDilec > TPorostMN > TPorost
//   TPorost > TPorostniSkupinaMN | TBezlesiMN | TJinyPozemekMN | TOstatniMN, and its TFPole
//   TPorostniSkupina > TEtazMN > TEtaz > TDrevinaMN > TDrevina > TPoskozeniMN > TPoskozeni
//   TEtaz > TZalesneniMN > TZalesneni
//   every TLesniPrvek may hold TKategorie1MN, TZvlStMN, TOrg_UrovenMN
//
// A set is a child of its owner element and the elements are children of the set. Child sets
// are made by their getters on first use and kept by reference number, so a set freed
// elsewhere is made again rather than read through a dangling pointer.
//
// Each class lists its published properties in its Publish, one line per property; stored
// properties (those a model file holds) first, then the computed ones.
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

class tciselnik;
class TLHC;
class TOddeleniMN;
class TDilecMN;
class TPorostMN;
class TPorostniSkupinaMN;
class TBezlesiMN;
class TJinyPozemekMN;
class TOstatniMN;
class TEtazMN;
class TDrevinaMN;
class TPoskozeniMN;
class TZalesneniMN;
class TKategorie1MN;
class TZvlStMN;
class TOrg_UrovenMN;
class TNasobny_VlastnikMN;
class TNasobny_LongIntMN;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;
class TPoskozeni;
class TZalesneni;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TKategorie1;
class TZvlSt;
class TOrg_Uroven;
class TFPole;

// The child set of an owner, made and added as a child on first use.
template <class S>
S* DetskaMnozina(TEntity& vlastnik, std::int32_t& odkaz) {
    if (auto* mnozina = As<S>(ObjectOfReferenceNumber(odkaz))) return mnozina;
    auto* mnozina = new S();
    odkaz = ReferenceNumberOf(mnozina);
    vlastnik.SetNextElement(mnozina);
    return mnozina;
}

// Where the names of owners and codes come from. The code-list container (its SQL data form
// and ownership set) and the code tables answer through these once their units install them;
// until then a look-up sees no SQL form, no ownership set and no open table.
struct TZdrojeNazvu {
    // The owner name from the container's SQL data form; false when the container has none.
    bool (*VlastnikZSql)(TOwnerEntity* kontejner, const std::string& majKod, const std::string& majDruh,
                         std::string& nazev) = nullptr;
    // The container's ownership set (elements with MAJ_KOD_C, MAJ_DRUH_C, MAJ_NAZ_C); nil when none.
    TLesniMnozina* (*MnozinaMajetku)(TOwnerEntity* kontejner) = nullptr;
    // The field Vysledne of the first record of the table whose field Klic equals Kod, with the
    // marks of a missing table or code.
    std::string (*TextZTabulky)(tciselnik* ciselnik, const std::string& tabulka, const std::string& klic,
                                const std::string& kod, const std::string& vysledne) = nullptr;
};
TZdrojeNazvu& ZdrojeNazvu();

// Element of the forest hierarchy --------------------------------------------------------------

class TLesniPrvek : public Derive<TLesniPrvek, TObecnyLesniPrvek> {
public:
    TLesniPrvek();
    explicit TLesniPrvek(TEnvelopeTag t) : Derive(t) {}

    std::int32_t KontrolaP0110 = 0;
    // The element came whole from its source (a partial load clears it).
    bool JeNactenCely = false;

    TKategorie1MN* GetKategorie1MN();
    // Nil for a nil element.
    static TKategorie1MN* GetKategorie1MN(TLesniPrvek* prvek) { return prvek ? prvek->GetKategorie1MN() : nullptr; }
    TZvlStMN* GetZvlStMN();
    TOrg_UrovenMN* GetOrg_UrovenMN();
    TKategorie1MN* GetSmazaneKategorie1MN();
    TZvlStMN* GetSmazaneZvlStMN();

    TLHC* OwnerLHC();
    // The set that holds the element; nil outside a set.
    TLesniMnozina* OwnerMnozina() { return OwnerOfClass<TLesniMnozina>(); }

    static void Publish(TPublisher<TLesniPrvek>& p) {
        p.Unit("LesniTridy");
        p.Prop("KontrolaP0110", &TLesniPrvek::KontrolaP0110);
        p.Prop("JeNactenCely", &TLesniPrvek::JeNactenCely).Stored(false);
    }

protected:
    // Renames the element <set prefix> <value> when a set holds it; Mimo is the name outside a
    // set ("" leaves the name as it is).
    void Prejmenuj(const std::string& hodnota, const std::string& mimo);

private:
    std::int32_t kategorie_ = 0, zvlSt_ = 0, orgUroven_ = 0, smazaneKategorie_ = 0, smazaneZvlSt_ = 0;
};

// One row of a cadastre table: a key and the area summed for it.
class TRadekPole : public Derive<TRadekPole, TElement> {
public:
    using Derive::Derive;
    static constexpr int MaxKlasifikator = 30;

    double ProPlocha = 0;
    std::int32_t Soucet = 0;
    const std::string& GetKlasifikator() const { return klasifikator_; }
    // A longer key is cut, with a warning.
    void SetKlasifikator(const std::string& text);

    static void Publish(TPublisher<TRadekPole>& p) {
        p.Prop("Klasifikator", &TRadekPole::GetKlasifikator, &TRadekPole::SetKlasifikator);
        p.Prop("ProPlocha", &TRadekPole::ProPlocha);
        p.Prop("Soucet", &TRadekPole::Soucet);
    }

private:
    std::string klasifikator_;
};

// The cadastre table of an element: rows from 1, 40 made at creation; more rows are added when
// the data needs them.
class TFPole : public Derive<TFPole, TOwnerEntity> {
public:
    static constexpr int PocatecniPocetRadku = 40;
    TFPole();
    explicit TFPole(TEnvelopeTag t) : Derive(t) {}
    // Row I (from 1), made when the table is shorter.
    TRadekPole* Radek(int i);
};

// Element that holds further levels.
class TLesniSlozenyPrvek : public Derive<TLesniSlozenyPrvek, TLesniPrvek> {
public:
    using Derive::Derive;
    // Rows of the cadastre table in use.
    int PocetRadkuFPole = 0;
    TFPole* GetFPole();

private:
    std::int32_t fPole_ = 0;
};

// Compartment ------------------------------------------------------------------------------------

class TOddeleni : public Derive<TOddeleni, TLesniSlozenyPrvek> {
public:
    TOddeleni();
    explicit TOddeleni(TEnvelopeTag t) : Derive(t) {}

    std::int32_t ODD = 0;
    std::int32_t ODD_ID = 0;
    bool Ulozeno = false;
    void SetODD(std::int32_t value);

    // Nil after a failure, which is reported.
    TDilecMN* DilecMN();
    TDilecMN* SmazanyDilecMN();
    TDilec* Dilec();
    // Makes sure the compartment can be walked: a "-" sub-compartment with a "-" stand when it
    // has none, otherwise the first of each level current.
    void PripravAktualniPrvky();
    // The sub-compartment of the short name; the current one stays current.
    TDilec* DilecJmenem(const std::string& jmeno);

    static void Publish(TPublisher<TOddeleni>& p) {
        p.Prop("ODD", &TOddeleni::ODD, &TOddeleni::SetODD);
        p.Prop("ODD_ID", &TOddeleni::ODD_ID).Stored(false);
        p.Prop("Ulozeno", &TOddeleni::Ulozeno).Stored(false);
        p.Prop("DilecMN", &TOddeleni::DilecMN);
        p.Prop("SmazanyDilecMN", &TOddeleni::SmazanyDilecMN);
        p.Prop("Dilec", &TOddeleni::Dilec);
    }

private:
    std::int32_t dilce_ = 0, smazaneDilce_ = 0;
};

// Sub-compartment --------------------------------------------------------------------------------

class TDilec : public Derive<TDilec, TLesniSlozenyPrvek> {
public:
    using Derive::Derive;
    std::string DIL;
    void SetDIL(const std::string& value);

    TPorostMN* GetPorostMN();
    TPorost* GetPorost();
    TOddeleni* OwnerOddeleni() { return OwnerOfClass<TOddeleni>(); }
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    // The stand of the short name; the current one stays current.
    TPorost* PorostJmenem(const std::string& jmeno);

    static void Publish(TPublisher<TDilec>& p) {
        p.Prop("DIL", &TDilec::DIL, &TDilec::SetDIL);
        p.Prop("CeleOznaceni", &TDilec::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TDilec::GetCeleOznaceniKratce);
    }

private:
    std::int32_t porosty_ = 0;
};

// Stand ------------------------------------------------------------------------------------------

class TPorost : public Derive<TPorost, TLesniSlozenyPrvek> {
public:
    using Derive::Derive;
    std::string POR;
    std::string PAS_OHR;
    std::int32_t KAT_SPEC = 0;
    std::string MAJ_KOD;
    std::int32_t MAJ_DRUH = 0;
    std::string SDR_POR;
    std::string DRUH_POZ;
    std::string OLH_98;
    std::string POR_TEXT_Vse;
    std::string HIST_ROZD;
    std::int32_t HIST_LHC = 0;
    std::string HIST_LHPOD;
    std::string KATEG_ST;
    std::int32_t DRUH_UZIV_ST = 0;
    std::string TER_SK_POR_ST;
    std::string ORG_UROVEN1;
    std::string ORG_UROVEN2;
    std::string ORG_UROVEN3;
    std::string ZONACE;
    std::int32_t CISLO_ZONY = 0;
    std::string Vyb_Les;
    std::int32_t BezPrir = 0;
    std::int32_t CHKO_Z_POR = 0;
    std::int32_t PoradiAktualnihoKatastruZeSkupin = 0;

    // A designation empty after trimming is ignored.
    void SetPOR(const std::string& value);
    const std::string& GetLES_OBL() const { return lesObl_; }
    void SetLES_OBL(const std::string& value);
    const std::string& GetLES_PODOBL() const { return lesPodobl_; }
    void SetLES_PODOBL(const std::string& value);

    TPorostniSkupinaMN* GetPorostniSkupinaMN();
    TBezlesiMN* GetBezlesiMN();
    TJinyPozemekMN* GetJinyPozemekMN();
    TOstatniMN* GetOstatniMN();
    TPorostniSkupina* GetPorostniSkupina();
    TBezlesi* GetBezlesi();
    TJinyPozemek* GetJinyPozemek();
    TOstatni* GetOstatni();
    TDilec* OwnerDilec() { return OwnerOfClass<TDilec>(); }

    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    // Rebuilds the cadastre table from the stand groups; the number of rows in use.
    int GetPocetKatastruZeSkupin();

    std::string GetMAJ_NAZ();
    // Adds the owner to the container's ownership set when it has no record of the code yet.
    void SetMAJ_NAZ_xml(const std::string& nazev);
    std::string GetMAJ_DR_NAZ();
    std::string GetOlH_DleTb_Majetky();
    std::string GetZVL_STATUT_nazev();
    std::string GetSDR_POR_nazev();
    std::string GetPAS_OHR_nazev();

    static void Publish(TPublisher<TPorost>& p) {
        p.Prop("POR", &TPorost::POR, &TPorost::SetPOR);
        p.Prop("PAS_OHR", &TPorost::PAS_OHR);
        p.Prop("LES_OBL", &TPorost::GetLES_OBL, &TPorost::SetLES_OBL);
        p.Prop("LES_PODOBL", &TPorost::GetLES_PODOBL, &TPorost::SetLES_PODOBL);
        p.Prop("KAT_SPEC", &TPorost::KAT_SPEC);
        p.Prop("MAJ_KOD", &TPorost::MAJ_KOD);
        p.Prop("MAJ_DRUH", &TPorost::MAJ_DRUH);
        p.Prop("SDR_POR", &TPorost::SDR_POR);
        p.Prop("DRUH_POZ", &TPorost::DRUH_POZ);
        p.Prop("OLH_98", &TPorost::OLH_98);
        p.Prop("OLH_98n", &TPorost::OLH_98);
        p.Prop("POR_TEXT_Vse", &TPorost::POR_TEXT_Vse);
        p.Prop("HIST_ROZD", &TPorost::HIST_ROZD);
        p.Prop("HIST_LHC", &TPorost::HIST_LHC);
        p.Prop("HIST_LHPOD", &TPorost::HIST_LHPOD);
        p.Prop("KATEG_ST", &TPorost::KATEG_ST);
        p.Prop("DRUH_UZIV_ST", &TPorost::DRUH_UZIV_ST);
        p.Prop("TER_SK_POR_ST", &TPorost::TER_SK_POR_ST);
        p.Prop("ORG_UROVEN1", &TPorost::ORG_UROVEN1);
        p.Prop("ORG_UROVEN2", &TPorost::ORG_UROVEN2);
        p.Prop("ORG_UROVEN3", &TPorost::ORG_UROVEN3);
        p.Prop("ZONACE", &TPorost::ZONACE);
        p.Prop("PODZONA", &TPorost::ZONACE);
        p.Prop("CISLO_ZONY", &TPorost::CISLO_ZONY);
        p.Prop("EVCISLO_ZONY", &TPorost::CISLO_ZONY);
        p.Prop("Vyb_Les", &TPorost::Vyb_Les);
        p.Prop("BezPrir", &TPorost::BezPrir);
        p.Prop("CHKO_Z_POR", &TPorost::CHKO_Z_POR);

        p.Prop("PoradiAktualnihoKatastruZeSkupin", &TPorost::PoradiAktualnihoKatastruZeSkupin).Stored(false);
        p.Prop("CeleOznaceni", &TPorost::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TPorost::GetCeleOznaceniKratce);
        p.Prop("PocetKatastruZeSkupin", &TPorost::GetPocetKatastruZeSkupin);
        p.Prop("MAJ_NAZ", &TPorost::GetMAJ_NAZ);
        p.Prop("MAJ_NAZ_xml", &TPorost::GetMAJ_NAZ, &TPorost::SetMAJ_NAZ_xml).Stored(false);
        p.Prop("MAJ_DR_NAZ", &TPorost::GetMAJ_DR_NAZ);
        p.Prop("OlH_DleTb_Majetky", &TPorost::GetOlH_DleTb_Majetky);
        p.Prop("ZVL_STATUT_nazev", &TPorost::GetZVL_STATUT_nazev);
        p.Prop("SDR_POR_nazev", &TPorost::GetSDR_POR_nazev);
        p.Prop("PAS_OHR_nazev", &TPorost::GetPAS_OHR_nazev);
    }

private:
    std::string lesObl_, lesPodobl_;
    std::int32_t skupiny_ = 0, bezlesi_ = 0, jinePozemky_ = 0, ostatni_ = 0;
};

// Areal elements ---------------------------------------------------------------------------------

// Element with an area of its own; the rest of its data comes with the areal element data.
class TLesniPlosnyPrvek : public Derive<TLesniPlosnyPrvek, TLesniPrvek> {
public:
    using Derive::Derive;
    double Plocha = 0;
    std::int32_t KU_KOD = 0;

    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    TNasobny_VlastnikMN* GetNasobny_VlastnikMN();
    TNasobny_LongIntMN* EVL_KODmn();
    TNasobny_LongIntMN* NPP_KODmn();
    TNasobny_LongIntMN* NPR_KODmn();

    static void Publish(TPublisher<TLesniPlosnyPrvek>& p) {
        p.Prop("Plocha", &TLesniPlosnyPrvek::Plocha);
        p.Prop("KU_KOD", &TLesniPlosnyPrvek::KU_KOD);
    }

protected:
    // The stand's short designation, "" outside a stand.
    std::string KratkeOznaceniPorostu();

private:
    std::int32_t vlastnici_ = 0, evl_ = 0, npp_ = 0, npr_ = 0;
};

class TPorostniSkupina : public Derive<TPorostniSkupina, TLesniPlosnyPrvek> {
public:
    TPorostniSkupina();
    explicit TPorostniSkupina(TEnvelopeTag t) : Derive(t) {}

    std::string PSK;
    // Normalised; a designation another group of the set has is refused with a warning.
    void SetPSK(const std::string& value);

    TEtazMN* GetEtazMN();
    TEtaz* GetEtaz();
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();

    static void Publish(TPublisher<TPorostniSkupina>& p) {
        p.Prop("PSK", &TPorostniSkupina::PSK, &TPorostniSkupina::SetPSK);
        p.Prop("PSK_XML", &TPorostniSkupina::PSK, &TPorostniSkupina::SetPSK).Stored(false);
        p.Prop("CeleOznaceni", &TPorostniSkupina::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TPorostniSkupina::GetCeleOznaceniKratce);
    }

private:
    std::int32_t etaze_ = 0;
};

// Areal element without stand.
class TLesniPlosnyNeporostniPrvek : public Derive<TLesniPlosnyNeporostniPrvek, TLesniPlosnyPrvek> {
public:
    using Derive::Derive;

protected:
    std::string CeleOznaceniS(const std::string& popis, std::int32_t cislo);
};

class TBezlesi : public Derive<TBezlesi, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t BZL = 0;
    void SetBZL(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" Bezlesí: ", BZL); }
    std::string GetCeleOznaceniKratce();

    static void Publish(TPublisher<TBezlesi>& p) {
        p.Prop("BZL", &TBezlesi::BZL, &TBezlesi::SetBZL);
        p.Prop("CeleOznaceni", &TBezlesi::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TBezlesi::GetCeleOznaceniKratce);
    }
};

class TJinyPozemek : public Derive<TJinyPozemek, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t JP = 0;
    void SetJP(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" JinPoz: ", JP); }
    std::string GetCeleOznaceniKratce();

    static void Publish(TPublisher<TJinyPozemek>& p) {
        p.Prop("JP", &TJinyPozemek::JP, &TJinyPozemek::SetJP);
        p.Prop("CeleOznaceni", &TJinyPozemek::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TJinyPozemek::GetCeleOznaceniKratce);
    }
};

class TOstatni : public Derive<TOstatni, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t OST = 0;
    void SetOST(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" Ostatni: ", OST); }
    std::string GetCeleOznaceniKratce();

    static void Publish(TPublisher<TOstatni>& p) {
        p.Prop("OP", &TOstatni::OST, &TOstatni::SetOST);
        p.Prop("OST", &TOstatni::OST, &TOstatni::SetOST).Stored(false);
        p.Prop("CeleOznaceni", &TOstatni::GetCeleOznaceni);
        p.Prop("CeleOznaceniKratce", &TOstatni::GetCeleOznaceniKratce);
    }
};

// Storey, species, damage, afforestation ---------------------------------------------------------

class TEtaz : public Derive<TEtaz, TLesniPrvek> {
public:
    TEtaz();
    explicit TEtaz(TEnvelopeTag t) : Derive(t) {}

    std::string ETAZ;
    std::int32_t PODIL_ET = 0;
    std::int32_t M_TEZ_PROC = 0;
    // Kind of afforestation; not published, the afforestation rules read and write it.
    std::string ZAL_DRUH;
    void SetETAZ(const std::string& value);

    // A storey read from a model file brings its species set as a child named "TDrevinaMN".
    TDrevinaMN* GetDrevinaMN();
    TZalesneniMN* GetZalesneniMN();
    TZalesneniMN* GetSmazanyZalesneniMN();
    TDrevina* GetDrevina();
    TZalesneni* GetZalesneni();
    TPorostniSkupina* OwnerPorostniSkupina() { return OwnerOfClass<TPorostniSkupina>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TEtaz>& p) {
        p.Prop("ETAZ", &TEtaz::ETAZ, &TEtaz::SetETAZ);
        p.Prop("PODIL_ET", &TEtaz::PODIL_ET);
        p.Prop("M_TEZ_PROC", &TEtaz::M_TEZ_PROC);
        p.Prop("CeleOznaceni", &TEtaz::GetCeleOznaceni);
    }

private:
    std::int32_t dreviny_ = 0, zalesneni_ = 0, smazaneZalesneni_ = 0;
};

class TDrevina : public Derive<TDrevina, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string DR_ZKR;
    void SetDR_ZKR(const std::string& value);

    TPoskozeniMN* PoskozeniMN();
    TPoskozeniMN* SmazanyPoskozeniMN();
    TPoskozeni* Poskozeni();
    TEtaz* OwnerEtaz() { return OwnerOfClass<TEtaz>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TDrevina>& p) {
        p.Prop("DR_ZKR", &TDrevina::DR_ZKR, &TDrevina::SetDR_ZKR);
        p.Prop("CeleOznaceni", &TDrevina::GetCeleOznaceni);
    }

private:
    std::int32_t poskozeni_ = 0, smazanePoskozeni_ = 0;
};

class TPoskozeni : public Derive<TPoskozeni, TLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t POSKOZ_D = 0;
    void SetPOSKOZ_D(std::int32_t value);
    TDrevina* OwnerDrevina() { return OwnerOfClass<TDrevina>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TPoskozeni>& p) {
        p.Prop("POSKOZ_D", &TPoskozeni::POSKOZ_D, &TPoskozeni::SetPOSKOZ_D);
        p.Prop("CeleOznaceni", &TPoskozeni::GetCeleOznaceni);
    }
};

class TZalesneni : public Derive<TZalesneni, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string ZAL_DR;
    void SetZAL_DR(const std::string& value);
    TEtaz* OwnerEtaz() { return OwnerOfClass<TEtaz>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TZalesneni>& p) {
        p.Prop("ZAL_DR", &TZalesneni::ZAL_DR, &TZalesneni::SetZAL_DR);
        p.Prop("CeleOznaceni", &TZalesneni::GetCeleOznaceni);
    }
};

// Categories, special statuses, organisational levels ---------------------------------------------

class TKategorie1 : public Derive<TKategorie1, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string KATEGORIE;
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TKategorie1>& p) {
        p.Prop("KATEGORIE", &TKategorie1::KATEGORIE);
        p.Prop("CeleOznaceni", &TKategorie1::GetCeleOznaceni);
    }
};

class TZvlSt : public Derive<TZvlSt, TLesniPrvek> {
public:
    using Derive::Derive;
    std::string ZVL_STATUT;
    bool Z_Porostu = false;
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();
    std::string GetZVL_STATUT_nazev();
    std::string GetZVL_STATUT_nazevZkr();

    static void Publish(TPublisher<TZvlSt>& p) {
        p.Prop("ZVL_STATUT", &TZvlSt::ZVL_STATUT);
        p.Prop("Z_Porostu", &TZvlSt::Z_Porostu);
        p.Prop("CeleOznaceni", &TZvlSt::GetCeleOznaceni);
        p.Prop("ZVL_STATUT_nazev", &TZvlSt::GetZVL_STATUT_nazev);
        p.Prop("ZVL_STATUT_nazevZkr", &TZvlSt::GetZVL_STATUT_nazevZkr);
    }
};

class TOrg_Uroven : public Derive<TOrg_Uroven, TLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t ORG_UROVEN = 0;
    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }
    std::string GetCeleOznaceni();

    static void Publish(TPublisher<TOrg_Uroven>& p) {
        p.Prop("ORG_UROVEN", &TOrg_Uroven::ORG_UROVEN);
        p.Prop("CeleOznaceni", &TOrg_Uroven::GetCeleOznaceni);
    }
};

// One value of a multi-valued attribute.
class TNasobny_LongInt : public Derive<TNasobny_LongInt, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_LongInt = 0;
    static void Publish(TPublisher<TNasobny_LongInt>& p) { p.Prop("CISLO_LongInt", &TNasobny_LongInt::CISLO_LongInt); }
};

class TNasobny_Vlastnik : public Derive<TNasobny_Vlastnik, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_TEL = 0;
    static void Publish(TPublisher<TNasobny_Vlastnik>& p) { p.Prop("CISLO_TEL", &TNasobny_Vlastnik::CISLO_TEL); }
};

// The subclasses registered in place of their bases, so that elements made by class name are
// of these; code that tests an element's class tests the base.
class TOddeleniMoje : public Derive<TOddeleniMoje, TOddeleni> {
public:
    using Derive::Derive;
};
class TDilecMoje : public Derive<TDilecMoje, TDilec> {
public:
    using Derive::Derive;
};
class TPorostMoje : public Derive<TPorostMoje, TPorost> {
public:
    using Derive::Derive;
};
class TPorostniSkupinaMoje : public Derive<TPorostniSkupinaMoje, TPorostniSkupina> {
public:
    using Derive::Derive;
};

// Sets ------------------------------------------------------------------------------------------

// The compartment set of a unit keeps a single element: the compartment being worked on.
class TOddeleniMN : public TMnozinaTridy<TOddeleniMN, TOddeleni> {
public:
    TOddeleniMN() : TMnozinaTridy("ODD") { NechavatJenJedenPrvek = true; }
    explicit TOddeleniMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TOddeleni* GetOddeleni() const { return Aktualni<TOddeleni>(); }
};

class TDilecMN : public TMnozinaTridy<TDilecMN, TDilec> {
public:
    TDilecMN() : TMnozinaTridy("DIL") {}
    explicit TDilecMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TDilec* GetDilec() const { return Aktualni<TDilec>(); }
};

class TPorostMN : public TMnozinaTridy<TPorostMN, TPorost> {
public:
    TPorostMN() : TMnozinaTridy("POR") {}
    explicit TPorostMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TPorost* GetPorost() const { return Aktualni<TPorost>(); }
};

// Stand-group designations are normalised on select and create.
class TPorostniSkupinaMN : public TMnozinaTridy<TPorostniSkupinaMN, TPorostniSkupina> {
public:
    TPorostniSkupinaMN() : TMnozinaTridy("SKUP") {}
    explicit TPorostniSkupinaMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TPorostniSkupina* GetPorostniSkupina() const { return Aktualni<TPorostniSkupina>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
    void SetJmenoAktualnihoPrvku(const std::string& jmeno) override;
};

class TBezlesiMN : public TMnozinaTridy<TBezlesiMN, TBezlesi> {
public:
    TBezlesiMN() : TMnozinaTridy("BZL") {}
    explicit TBezlesiMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TBezlesi* GetBezlesi() const { return Aktualni<TBezlesi>(); }
};

class TJinyPozemekMN : public TMnozinaTridy<TJinyPozemekMN, TJinyPozemek> {
public:
    TJinyPozemekMN() : TMnozinaTridy("JINE") {}
    explicit TJinyPozemekMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TJinyPozemek* GetJinyPozemek() const { return Aktualni<TJinyPozemek>(); }
};

class TOstatniMN : public TMnozinaTridy<TOstatniMN, TOstatni> {
public:
    TOstatniMN() : TMnozinaTridy("OST") {}
    explicit TOstatniMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TOstatni* GetOstatni() const { return Aktualni<TOstatni>(); }
};

// Storey designations are normalised on select and create.
class TEtazMN : public TMnozinaTridy<TEtazMN, TEtaz> {
public:
    TEtazMN() : TMnozinaTridy("ETAZ") {}
    explicit TEtazMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TEtaz* GetEtaz() const { return Aktualni<TEtaz>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
    void SetJmenoAktualnihoPrvku(const std::string& jmeno) override;
};

class TDrevinaMN : public TMnozinaTridy<TDrevinaMN, TDrevina> {
public:
    TDrevinaMN() : TMnozinaTridy("DREV") {}
    explicit TDrevinaMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TDrevina* GetDrevina() const { return Aktualni<TDrevina>(); }
};

class TPoskozeniMN : public TMnozinaTridy<TPoskozeniMN, TPoskozeni> {
public:
    TPoskozeniMN() : TMnozinaTridy("POSK") {}
    explicit TPoskozeniMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TPoskozeni* GetPoskozeni() const { return Aktualni<TPoskozeni>(); }
};

class TZalesneniMN : public TMnozinaTridy<TZalesneniMN, TZalesneni> {
public:
    TZalesneniMN() : TMnozinaTridy("ZAL") {}
    explicit TZalesneniMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TZalesneni* GetZalesneni() const { return Aktualni<TZalesneni>(); }
    static void Publish(TPublisher<TZalesneniMN>& p) { p.Prop("Zalesneni", &TZalesneniMN::GetZalesneni); }
};

class TKategorie1MN : public TMnozinaTridy<TKategorie1MN, TKategorie1> {
public:
    TKategorie1MN() : TMnozinaTridy("KTG") {}
    explicit TKategorie1MN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TKategorie1* GetKategorie1() const { return Aktualni<TKategorie1>(); }
    std::string GetKategorieVcetnePrekryvu() { return SpojHodnotyProperty("KATEGORIE", "/"); }
    std::string GetKategorieVcetnePrekryvuSMezerama() { return SpojHodnotyProperty("KATEGORIE", " "); }
    // Replaces every category by one element per item of the list.
    void SetNovaKategorieVcetnePrekryvu(const std::string& seznam) { Nahrad(seznam, "/"); }
    void SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& seznam) { Nahrad(seznam, ","); }

    static void Publish(TPublisher<TKategorie1MN>& p) {
        p.Prop("Kategorie1", &TKategorie1MN::GetKategorie1);
        p.Prop("KategorieVcetnePrekryvu", &TKategorie1MN::GetKategorieVcetnePrekryvu);
        p.Prop("KategorieVcetnePrekryvuSMezerama", &TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama);
        p.Write("NovaKategorieVcetnePrekryvu", &TKategorie1MN::SetNovaKategorieVcetnePrekryvu).Stored(false);
        p.Write("NovaKategorieVcetnePrekryvuSCarkama", &TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama)
            .Stored(false);
    }

private:
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
};

class TZvlStMN : public TMnozinaTridy<TZvlStMN, TZvlSt> {
public:
    TZvlStMN() : TMnozinaTridy("ZVLST") {}
    explicit TZvlStMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TZvlSt* GetZvlSt() const { return Aktualni<TZvlSt>(); }
    std::string GetZvlStVcetnePrekryvu() { return SpojHodnotyProperty("ZVL_STATUT", "/"); }
    void SetNovaZvlStVcetnePrekryvu(const std::string& seznam) { Nahrad(seznam, "/"); }
    void SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& seznam) { Nahrad(seznam, ","); }
    // The new statuses come first, the ones held before follow in their old order.
    void SetZvlStVcetnePrekryvuBezMazani(const std::string& seznam);

    static void Publish(TPublisher<TZvlStMN>& p) {
        p.Prop("ZvlSt", &TZvlStMN::GetZvlSt);
        p.Prop("ZvlStVcetnePrekryvu", &TZvlStMN::GetZvlStVcetnePrekryvu);
        p.Write("NovaZvlStVcetnePrekryvu", &TZvlStMN::SetNovaZvlStVcetnePrekryvu).Stored(false);
        p.Write("NovaZvlStVcetnePrekryvuSCarkama", &TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama).Stored(false);
        p.Write("ZvlStVcetnePrekryvuBezMazani", &TZvlStMN::SetZvlStVcetnePrekryvuBezMazani).Stored(false);
    }

private:
    void Nahrad(const std::string& seznam, const std::string& oddelovac);
};

// NovyPrvek always creates, even beside an element of the same name.
class TOrg_UrovenMN : public TMnozinaTridy<TOrg_UrovenMN, TOrg_Uroven> {
public:
    TOrg_UrovenMN() : TMnozinaTridy("ORGU") {}
    explicit TOrg_UrovenMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
    TOrg_Uroven* GetOrg_Uroven() const { return Aktualni<TOrg_Uroven>(); }
    void SetNovyPrvek(const std::string& jmeno) override;
};

class TNasobny_VlastnikMN : public TMnozinaTridy<TNasobny_VlastnikMN, TNasobny_Vlastnik> {
public:
    TNasobny_VlastnikMN() : TMnozinaTridy("NasVlast") {}
    explicit TNasobny_VlastnikMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
};

class TNasobny_LongIntMN : public TMnozinaTridy<TNasobny_LongIntMN, TNasobny_LongInt> {
public:
    TNasobny_LongIntMN() : TMnozinaTridy("NasLongInt") {}
    explicit TNasobny_LongIntMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
};

// Registers the classes of the forest unit, once, in their fixed order (the base classes and
// the framework's first).
void RegisterForestClasses();
