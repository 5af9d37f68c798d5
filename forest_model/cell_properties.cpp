/*
 * Keeps a colour and a mark for the cells of a forest element and builds the column descriptors of
 * the grid that shows them. Cell access runs through VlastnostiPolicka, which takes the element's
 * attribute set, makes the named property current in it and returns that entry. An element needs
 * its set first, from VytvorVlastnosti or ZajistiVlastnosti; until then colour and mark reads give
 * defaults and colour writes do nothing. Columns come from Create1, and PrecislujSloupce renumbers
 * them by their visibility.
 */
#include "forest_model/cell_properties.h"

#include <memory>

#include "forest_model/cell_sets.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

constexpr const char* kJmenoSady = "TVlastnostiMN";
constexpr const char* kDivnaBarva = "To je ale divná barva políčka.";

// The attributes of the property's cell, selected as the set's current element.
TVlastnosti* VlastnostiPolicka(TObecnyLesniPrvek* prvek, const std::string& properta) {
    if (!prvek) return nullptr;
    TVlastnostiMN* sada = prvek->SadaVlastnosti();
    if (!sada) return nullptr;
    // The selection is state of the set and is left in place, so even a colour read moves the
    // current element. Code that relies on the current element must not look up a cell in between.
    sada->SetJmenoAktualnihoPrvku(rtl::UpperCase(properta));
    return As<TVlastnosti>(sada->GetAktualniPrvek());
}

}  // namespace

// Cell attributes --------------------------------------------------------------------------------

void TVlastnosti::Publish(TPublisher<TVlastnosti>& p) {
    // UklBarva is the value that counts; barva_cis follows from it and is therefore marked
    // Stored(false). Znacka is not published.
    p.Prop("UklBarva", &TVlastnosti::UklBarva);
    p.Prop("barva_cis", &TVlastnosti::GetBarva_cis).Stored(false);
}

int TVlastnosti::GetBarva_cis() const { return KodBarvy(UklBarva); }

// Data starts one past LastIndex: LastIndex at 7 gives 8. When LastIndex is the last property, the
// result equals PropCount and the callers' loops do not run.
int PrvniDatovaVlastnost(TClass trida) {
    if (!trida) return 0;
    return trida->IndexOfProperty("LastIndex") + 1;
}

// The pointer behind Vlastnosti caches the child look-up: once it holds a set, FindElementByName
// is not called again. A nil result means that the element has no set; nothing is created here.
TVlastnostiMN* TObecnyLesniPrvek::SadaVlastnosti() {
    if (auto* kept = As<TVlastnostiMN>(Vlastnosti())) return kept;
    // What was held is no TVlastnostiMN, so it is dropped before the search. A failed search then
    // leaves nil and not a stale pointer.
    NastavVlastnosti(nullptr);
    auto* child = As<TVlastnostiMN>(FindElementByName(kJmenoSady));
    if (child) NastavVlastnosti(child);
    return child;
}

// Attaches a new set, makes it the cached one and enters the cells by name. A list from BunkyTridy
// decides the cells where there is one, so a TDilec gets the single cell DIL; other classes get
// their published data properties.
void TObecnyLesniPrvek::VytvorVlastnosti() {
    if (SadaVlastnosti()) ui::ShowMessage("Pozor, Vlastnosti už jsou vytvořené");
    auto* sada = new TVlastnostiMN();
    // A plain child: a set's own SetNextElement would refuse it as no element of the set.
    TOwnerEntity::SetNextElement(sada);
    NastavVlastnosti(sada);
    TClass trida = ClassType();
    if (const std::vector<std::string>* bunky = BunkyTridy(trida)) {
        for (const std::string& bunka : *bunky) sada->SetNovyPrvek(bunka);
        return;
    }
    for (int i = PrvniDatovaVlastnost(trida); i < trida->PropCount(); ++i)
        sada->SetNovyPrvek(trida->PropAt(i)->Name());
}

// Walks the published data properties of this object's class, not of the original's, and copies
// colours by name. A property without a cell in the original reads as cl3DLight, and that value is
// written; one without a cell here is passed over. Marks are not copied, and this element must
// already have its set.
void TObecnyLesniPrvek::PrevezmiBarvyPolicek(TObecnyLesniPrvek& original) {
    TClass trida = ClassType();
    for (int i = PrvniDatovaVlastnost(trida); i < trida->PropCount(); ++i) {
        const std::string& name = trida->PropAt(i)->Name();
        NastavBarvuPolicka(this, name, BarvaPolicka(&original, name));
    }
}

// Testing first makes the call repeatable: an existing set keeps its colours, and the message in
// VytvorVlastnosti does not come up.
void ZajistiVlastnosti(TObecnyLesniPrvek* prvek) {
    if (prvek && !prvek->SadaVlastnosti()) prvek->VytvorVlastnosti();
}

TColor BarvaPolicka(TObecnyLesniPrvek* prvek, const std::string& properta) {
    TVlastnosti* v = VlastnostiPolicka(prvek, properta);
    return v ? v->UklBarva : cl3DLight;
}

int ZnackaPolicka(TObecnyLesniPrvek* prvek, const std::string& properta) {
    TVlastnosti* v = VlastnostiPolicka(prvek, properta);
    return v ? v->Znacka : 0;
}

void NastavBarvuPolicka(TObecnyLesniPrvek* prvek, const std::string& properta, TColor barva) {
    if (TVlastnosti* v = VlastnostiPolicka(prvek, properta)) v->UklBarva = barva;
}

// Not a full inverse of KodBarvy: code 3 becomes clBlack, KodBarvy turns that into -1, and -1
// comes back as cl3DLight.
TColor BarvaZKodu(int kod) {
    switch (kod) {
        case 0: return clInfoBk;
        case 1: return clWhite;
        case 2: return clYellow;
        case 5: return clAqua;
        case -1: return cl3DLight;
        default: return clBlack;
    }
}

// cl3DLight has no case of its own; it shares -1 with the colours outside the table, such as
// clRed.
int KodBarvy(TColor barva) {
    switch (barva) {
        case clInfoBk: return 0;
        case clWhite: return 1;
        case clYellow: return 2;
        case clAqua: return 5;
        default: return -1;
    }
}

// Not the opposite of JeBeznePolicko: cl3DLight, the colour read for a missing cell, answers false
// in both. The clBlack that BarvaZKodu gives for an unknown code ends in the message.
bool JeModrePolicko(TColor barva) {
    switch (barva) {
        case clAqua: return true;
        case clYellow:
        case clWhite:
        case clInfoBk:
        case cl3DLight: return false;
        default: ui::ShowMessage(kDivnaBarva); return false;
    }
}

bool JeBeznePolicko(TColor barva) {
    switch (barva) {
        case clYellow:
        case clWhite:
        case clInfoBk: return true;
        case clAqua:
        case cl3DLight: return false;
        default: ui::ShowMessage(kDivnaBarva); return false;
    }
}

// Column descriptors -----------------------------------------------------------------------------

TVlastnostiSloupcuMN* TVlastnostiSloupcuMN::Create1(TClass trida) {
    // Held by unique_ptr until release, so the set is freed if creating the sample object or a
    // descriptor throws.
    auto sloupce = std::make_unique<TVlastnostiSloupcuMN>();
    // A class that cannot be instantiated gives an empty set and not nil, so the caller has a set
    // to free in this case too.
    if (!trida || !trida->CanCreate()) return sloupce.release();
    // The property list is asked of an object of the class, as the grid shows objects.
    std::unique_ptr<TPersistent> vzor(trida->Create());
    TClass cls = vzor->ClassType();
    // The two numbers run apart: with LastIndex at 7 the first column gets Poradi 0 and
    // IndexVlastnosti 8, the second 1 and 9. PocetZobrazenychSloupcu stays 0 here;
    // PrecislujSloupce sets it.
    int poradi = 0;
    for (int i = PrvniDatovaVlastnost(cls); i < cls->PropCount(); ++i) {
        const std::string& name = cls->PropAt(i)->Name();
        // The new descriptor is picked up as the set's current element, so nothing may change the
        // selection between these two statements.
        sloupce->SetNovyPrvekVzdy(name);
        auto* s = As<TVlastnostiSloupcu>(sloupce->GetAktualniPrvek());
        if (!s) continue;
        s->Nadpis = name;
        s->Vlastnost = name;
        s->Poradi = poradi++;
        s->IndexVlastnosti = i;
        s->Sirka = 80;
        s->Zobrazen = true;
        s->DruhyPriznak = false;
    }
    return sloupce.release();
}

// Columns that are shown, hidden, shown get 0, -1, 1 and a count of 2. Set order alone decides, so
// earlier Poradi values have no influence.
void PrecislujSloupce(TVlastnostiSloupcuMN* sloupce) {
    if (!sloupce) return;
    int poradi = 0;
    for (int i = 0; i < sloupce->GetCount(); ++i) {
        auto* s = As<TVlastnostiSloupcu>(sloupce->GetElement(i));
        if (!s) continue;
        s->Poradi = s->Zobrazen ? poradi++ : -1;
    }
    sloupce->PocetZobrazenychSloupcu = poradi;
}

namespace {

template <class V>
void Nastav(TVlastnostiSloupcu* s, V TVlastnostiSloupcu::*pole, const V& hodnota) {
    if (s) s->*pole = hodnota;
}

// V is deduced from the field and from the default, and both must give the same type. That is why
// the text readers wrap "neni" in std::string: a bare literal would deduce a char array and not
// compile.
template <class V>
V Cti(const TVlastnostiSloupcu* s, V TVlastnostiSloupcu::*pole, const V& vychozi) {
    return s ? s->*pole : vychozi;
}

}  // namespace

void NastavNadpisSloupce(TVlastnostiSloupcu* s, const std::string& nadpis) { Nastav(s, &TVlastnostiSloupcu::Nadpis, nadpis); }
std::string NadpisSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Nadpis, std::string("neni")); }
void NastavVlastnostSloupce(TVlastnostiSloupcu* s, const std::string& vlastnost) {
    Nastav(s, &TVlastnostiSloupcu::Vlastnost, vlastnost);
}
std::string VlastnostSloupce(const TVlastnostiSloupcu* s) {
    return Cti(s, &TVlastnostiSloupcu::Vlastnost, std::string("neni"));
}
void NastavPoradiSloupce(TVlastnostiSloupcu* s, int poradi) { Nastav(s, &TVlastnostiSloupcu::Poradi, poradi); }
// A -1 stands for a nil descriptor as well as for a hidden column, so the caller cannot tell the
// two apart by it.
int PoradiSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Poradi, -1); }
void NastavIndexVlastnosti(TVlastnostiSloupcu* s, int index) { Nastav(s, &TVlastnostiSloupcu::IndexVlastnosti, index); }
int IndexVlastnosti(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::IndexVlastnosti, -1); }
void NastavSirkuSloupce(TVlastnostiSloupcu* s, int sirka) { Nastav(s, &TVlastnostiSloupcu::Sirka, sirka); }
int SirkaSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Sirka, -1); }
void NastavZobrazeniSloupce(TVlastnostiSloupcu* s, bool zobrazen) { Nastav(s, &TVlastnostiSloupcu::Zobrazen, zobrazen); }
bool ZobrazenSloupec(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Zobrazen, false); }
void NastavZarovnaniSloupce(TVlastnostiSloupcu* s, int zarovnani) {
    Nastav(s, &TVlastnostiSloupcu::Zarovnani, zarovnani);
}
int ZarovnaniSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Zarovnani, -1); }
void NastavMaxDelkuSloupce(TVlastnostiSloupcu* s, int delka) { Nastav(s, &TVlastnostiSloupcu::MaxDelka, delka); }
int MaxDelkaSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::MaxDelka, -1); }
void NastavMaxDesetinSloupce(TVlastnostiSloupcu* s, int desetin) {
    Nastav(s, &TVlastnostiSloupcu::MaxDesetin, desetin);
}
int MaxDesetinSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::MaxDesetin, -1); }
void NastavTypSloupce(TVlastnostiSloupcu* s, const std::string& typ) { Nastav(s, &TVlastnostiSloupcu::Typ, typ); }
std::string TypSloupce(const TVlastnostiSloupcu* s) { return Cti(s, &TVlastnostiSloupcu::Typ, std::string("neni")); }

// The initialiser of the local static runs once, so repeated calls do not register the classes
// again.
void RegisterCellPropertyClasses() {
    static const bool done = [] {
        RegisterElementClass<TVlastnosti>();
        RegisterElementClass<TVlastnostiMN>();
        RegisterElementClass<TVlastnostiSloupcu>();
        RegisterElementClass<TVlastnostiSloupcuMN>();
        return true;
    }();
    (void)done;
}
