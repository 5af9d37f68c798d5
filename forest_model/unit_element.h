#pragma once
// The base classes of the elements of one management unit: the forest element with its
// category, special-status and organisational-level sets, the cadastre table, and the element
// that holds further levels. The families below them have headers of their own
// (forest_classes.h includes them all).
//
// A set is a child of its owner element and the elements are children of the set. Child sets
// are made by their getters on first use and kept by reference number, so a set freed
// elsewhere is made again rather than read through a dangling pointer.
//
// Each class lists its published properties in one Publish, one line per property; stored
// properties (those a model file holds) first, then the computed ones.
#include <cstdint>
#include <string>
#include <string_view>

#include "forest_model/forest_set.h"

class tciselnik;
class TCiselQuira;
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
class TRadekLHEvidenceMN;
class TOddeleni;
class TDilec;
class TPorost;
class TLesniPlosnyPrvek;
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

// A child set with a name of its own: the one kept, else the owner's child of that name (a
// set read from a model file, which is then kept); nil when there is neither.
template <class S>
S* PojmenovanaMnozina(TEntity& vlastnik, std::int32_t& odkaz, const char* jmeno) {
    if (auto* mnozina = As<S>(ObjectOfReferenceNumber(odkaz))) return mnozina;
    auto* nactena = As<S>(vlastnik.FindElementByName(jmeno));
    if (nactena) odkaz = ReferenceNumberOf(nactena);
    return nactena;
}

// The same, made under that name and added as a child when there is neither.
template <class S>
S* DetskaMnozina(TEntity& vlastnik, std::int32_t& odkaz, const char* jmeno) {
    if (S* mnozina = PojmenovanaMnozina<S>(vlastnik, odkaz, jmeno)) return mnozina;
    auto* mnozina = new S();
    mnozina->SetName(jmeno);
    odkaz = ReferenceNumberOf(mnozina);
    vlastnik.SetNextElement(mnozina);
    return mnozina;
}

// The owner name of a unit read from an SQL source comes from its SQL data form, a form of the
// programs; their form library installs the look-up. Until then a look-up sees no SQL form.
// The ownership set and the code tables are read directly.
struct TZdrojeNazvu {
    // The owner name from the container's SQL data form; false when the container has none.
    bool (*VlastnikZSql)(TOwnerEntity* kontejner, const std::string& majKod, const std::string& majDruh,
                         std::string& nazev) = nullptr;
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
    // Nil until the level set is first made: readers that only look need not make it.
    TOrg_UrovenMN* Org_UrovenMNKdyzJe() const;
    TKategorie1MN* GetSmazaneKategorie1MN();
    TZvlStMN* GetSmazaneZvlStMN();
    // Also true when a deleted category or special status is kept (deleted_children.cpp).
    bool GetMaSmazany() override;
    // A level set added as a child becomes the element's level set; one that the stored levels
    // made meanwhile (a model file is read before its children are added) gives way to it.
    void SetNextElement(TElement* element) override;

    TLHC* OwnerLHC();
    // The unit's code-list container, found through the owners; nil without one.
    TCiselQuira* GetciselQuira();
    // Category and special-status element i (0-based, below the set's count).
    TKategorie1* Kategorie1Indexem(int i);
    TZvlSt* ZvlStIndexem(int i);
    // The set that holds the element; nil outside a set.
    TLesniMnozina* OwnerMnozina() { return OwnerOfClass<TLesniMnozina>(); }

    // Totals (totals.cpp) -----------------------------------------------------------------------
    int GetTezbyCelkem();
    // ------------------------------------------------------------------------------------------

    // With the totals in totals.cpp.
    static void Publish(TPublisher<TLesniPrvek>& p);

protected:
    // Renames the element <set prefix> <value> when a set holds it; Mimo is the name outside a
    // set ("" leaves the name as it is).
    void Prejmenuj(const std::string& hodnota, std::string_view mimo);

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

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    // Areas of the stand groups, unstocked land and other land below, without rounding.
    double GetPlochaPUPFL();
    double GetVymeraPUPFL();
    static void Publish(TPublisher<TLesniSlozenyPrvek>& p) {
        p.Prop("PlochaPUPFL", &TLesniSlozenyPrvek::GetPlochaPUPFL).Stored(false);
        p.Prop("VymeraPUPFL", &TLesniSlozenyPrvek::GetVymeraPUPFL).Stored(false);
    }
    // ------------------------------------------------------------------------------------------

private:
    std::int32_t fPole_ = 0;
};
