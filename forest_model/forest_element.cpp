/*
 * Answers what one element cannot settle alone by walking the model in both directions. Looking
 * up, an element tries its own children and then its forest owners, which repeat the same step one
 * level higher. Looking down, the change checks recurse through forest children, and totals are
 * left to walker objects. The code-table registry found is kept until the model version changes,
 * while a data-source kind once found stays in the element. No walk marks where it has been, so
 * owner links must not form a ring.
 */
#include "forest_model/forest_element.h"

#include "code_tables/code_tables.h"
#include <cmath>

#include "shared_routines/shared_utils.h"
#include "framework/registry/class_registry.h"
#include "framework/tools/small_tools.h"
#include "framework/values/type_elements.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

const TEnumInfo& EnumInfo(TTypZmeny) {
    static const TEnumInfo info("TTypZmeny", {"nezmenilse", "bylNoveZaveden", "BudeSmazan"});
    return info;
}

void TObecnyLesniPrvek::Publish(TPublisher<TObecnyLesniPrvek>& p) {
    p.Unit("ObecnyLesniPrvek");
    p.Prop("Puvodni_oznaceni", &TObecnyLesniPrvek::Puvodni_oznaceni).Stored(false);
    p.Prop("RId", &TObecnyLesniPrvek::RId);
    p.Prop("Vazba", &TObecnyLesniPrvek::Vazba);
    p.Prop("BylNoveVytvoren", &TObecnyLesniPrvek::GetBylNoveVytvoren).Stored(false);
    p.Prop("BylEditovan", &TObecnyLesniPrvek::BylEditovan, &TObecnyLesniPrvek::SetBylEditovan).Stored(false);
    p.Prop("BylEditovanNeboNoveVytvorenRekurz", &TObecnyLesniPrvek::GetBylEditovanNeboNoveVytvorenRekurz)
        .Stored(false);
    p.Prop("MaSmazany", &TObecnyLesniPrvek::GetMaSmazany).Stored(false);
    p.Prop("MaSmazanyRekurz", &TObecnyLesniPrvek::GetMaSmazanyRekurz).Stored(false);
    p.Prop("Ciselnik", &TObecnyLesniPrvek::GetCiselnik).Stored(false);
    p.Prop("ciselQuiraOwnEnt", &TObecnyLesniPrvek::GetciselQuiraOwnEnt).Stored(false);
    p.Prop("LHCOwnEnt", &TObecnyLesniPrvek::GetLHCOwnEnt).Stored(false);
    p.Prop("LHC_KODOwnEnt", &TObecnyLesniPrvek::GetLHC_KODOwnEnt).Stored(false);
    p.Prop("SeznamExportStandard", &TObecnyLesniPrvek::GetSeznamExportStandard).Stored(false);
}

TObecnyLesniPrvek::~TObecnyLesniPrvek() {
    if (TElement* v = Vlastnosti()) FreeElement(v);
}

TElement* TObecnyLesniPrvek::Vlastnosti() const { return As<TElement>(ObjectOfReferenceNumber(vlastnosti_)); }

void TObecnyLesniPrvek::NastavVlastnosti(TElement* vlastnosti) { vlastnosti_ = ReferenceNumberOf(vlastnosti); }

bool TObecnyLesniPrvek::GetMaSmazany() { return false; }

bool TObecnyLesniPrvek::GetMaSmazanyRekurz() {
    // A new element ends the search here: a deletion at or below it does not count, though its
    // siblings are still asked.
    if (GetBylNoveVytvoren()) return false;
    if (GetMaSmazany()) return true;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* child = As<TObecnyLesniPrvek>(GetElement(i)))
            if (child->GetMaSmazanyRekurz()) return true;
    return false;
}

bool TObecnyLesniPrvek::GetBylEditovanNeboNoveVytvorenRekurz() {
    if (BylEditovan || GetBylNoveVytvoren()) return true;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* child = As<TObecnyLesniPrvek>(GetElement(i)))
            if (child->GetBylEditovanNeboNoveVytvorenRekurz()) return true;
    return false;
}

namespace {

// Whether the child's GetName is Name: a forest element's name is compared where it is kept,
// without the copy GetName makes; every owner walk asks it of each child on the way.
bool MaJmeno(TElement& child, const std::string& name) {
    if (auto* prvek = As<TObecnyLesniPrvek>(&child)) {
        const std::string& jmeno = prvek->UlozeneJmeno();
        // An unnamed element is matched by its class name, so an unnamed child of class TLHC
        // answers to "TLHC".
        return jmeno.empty() ? prvek->ClassName() == name : jmeno == name;
    }
    return child.GetName() == name;
}

// The last child whose name is exactly Name (an unnamed child answers with its class name).
TElement* LastChildNamed(TEntity& entity, const std::string& name) {
    for (int i = entity.GetCount() - 1; i >= 0; --i) {
        TElement* child = entity.GetElement(i);
        if (child && MaJmeno(*child, name)) return child;
    }
    return nullptr;
}

// The first non-nil answer of the direct forest owners, in owner order.
template <class R, class F>
R* AskForestOwners(TElement& element, F ask) {
    // When ask climbs further, the whole chain above one owner is tried before the next owner, so
    // a distant answer through the first beats a near one through the second.
    for (int i = 0; i < element.GetOwnersCount(); ++i)
        if (auto* owner = As<TObecnyLesniPrvek>(element.GetOwner(i)))
            if (R* found = ask(*owner)) return found;
    return nullptr;
}

}  // namespace

tciselnik* TObecnyLesniPrvek::GetCiselnik() {
    // Read before the walk, so that a change made during it shows in the comparison below.
    const std::uint64_t verze = ModelVersion();
    // Reference 0 at a matching version means an earlier walk found nothing, which spares
    // repeating it. As version 0 marks an answer not kept, the model version must not be 0.
    if (ciselnikVerze_ == verze) {
        if (ciselnikOdkaz_ == 0) return nullptr;
        // A registry destroyed outside every list is looked for anew.
        if (auto* znamy = As<tciselnik>(ObjectOfReferenceNumber(ciselnikOdkaz_))) return znamy;
    }
    tciselnik* nalezeny = nullptr;
    for (int i = GetCount() - 1; i >= 0 && !nalezeny; --i) nalezeny = As<tciselnik>(GetElement(i));
    // An owner asked here falls back to the default registry itself, so where a default exists the
    // first forest owner settles the answer, unless its class overrides the getter.
    if (!nalezeny) nalezeny = AskForestOwners<tciselnik>(*this, [](TObecnyLesniPrvek& o) { return o.GetCiselnik(); });
    if (!nalezeny) nalezeny = VychoziCiselnik();
    // An owner that made its registry on the way changed the model: the answer is not kept.
    const bool beze_zmeny = ModelVersion() == verze;
    ciselnikVerze_ = beze_zmeny ? verze : 0;
    ciselnikOdkaz_ = beze_zmeny ? ReferenceNumberOf(nalezeny) : 0;
    return nalezeny;
}

TOwnerEntity* TObecnyLesniPrvek::GetciselQuiraOwnEnt() {
    // If the last child of that name is not an owner entity, the search moves to the owners;
    // earlier children of the same name are not tried.
    if (auto* own = As<TOwnerEntity>(LastChildNamed(*this, "CiselQuira"))) return own;
    return AskForestOwners<TOwnerEntity>(*this, [](TObecnyLesniPrvek& o) { return o.GetciselQuiraOwnEnt(); });
}

TOwnerEntity* TObecnyLesniPrvek::GetLHCOwnEnt() {
    if (auto* own = As<TOwnerEntity>(LastChildNamed(*this, "TLHC"))) return own;
    return AskForestOwners<TOwnerEntity>(*this, [](TObecnyLesniPrvek& o) { return o.GetLHCOwnEnt(); });
}

TLesniStringListElement* TObecnyLesniPrvek::GetSeznamExportStandard() {
    if (auto* own = As<TLesniStringListElement>(FindElementByName("SeznamExportStandard"))) return own;
    return AskForestOwners<TLesniStringListElement>(*this,
                                                    [](TObecnyLesniPrvek& o) { return o.GetSeznamExportStandard(); });
}

std::int32_t TObecnyLesniPrvek::GetLHC_KODOwnEnt() {
    TOwnerEntity* lhc = GetLHCOwnEnt();
    if (!lhc || !lhc->HasProperty("LHC_KOD")) return -1;
    return lhc->GetPropertyInteger("LHC_KOD");
}

std::uint8_t TObecnyLesniPrvek::GetZdrojDat() {
    // A kind taken from an owner is written into the element, so later changes above do not reach
    // it. An unknown result is not kept, and the next call asks again.
    if (ZdrojDat != ZdrojNeznamy) return ZdrojDat;
    // An owner that knows its own kind wins over one that would have to ask further up.
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (auto* owner = As<TObecnyLesniPrvek>(GetOwner(i)))
            if (owner->ZdrojDat != ZdrojNeznamy) return ZdrojDat = owner->ZdrojDat;
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (auto* owner = As<TObecnyLesniPrvek>(GetOwner(i))) {
            // The recursion fills in the owners on the way too: if a grandparent holds 2, both the
            // parent and this element hold 2 afterwards.
            const std::uint8_t kind = owner->GetZdrojDat();
            if (kind != ZdrojNeznamy) return ZdrojDat = kind;
        }
    return ZdrojNeznamy;
}

TObecnyLesniPrvek* TObecnyLesniPrvek::KopiePrvku() {
    TElement* clone = CloneElement(this);
    auto* copy = As<TObecnyLesniPrvek>(clone);
    if (!copy) {
        delete clone;
        return nullptr;
    }
    if (Vlastnosti()) {
        // The cells must exist before the colours can be carried over to them.
        copy->VytvorVlastnosti();
        copy->PrevezmiBarvyPolicek(*this);
    }
    // The copy must not pass for the source's record: both numbers become -1, and the mark makes
    // GetBylNoveVytvoren true.
    copy->RId = -1;
    copy->Vazba = -1;
    copy->Puvodni_oznaceni = ZnackaNoveho;
    return copy;
}

TElement* TObecnyLesniPrvek::OwnerOfClass(TClass cls) {
    // Two passes let direct owners win: if the first owner merely has an owner of the class and
    // the second is of the class itself, the second is answered. Subclasses count, so asking for
    // TPorost finds a TPorostMoje.
    for (int i = 0; i < GetOwnersCount(); ++i) {
        TEntity* owner = GetOwner(i);
        if (owner && owner->InheritsFrom(cls)) return owner;
    }
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (auto* owner = As<TObecnyLesniPrvek>(GetOwner(i)))
            if (TElement* found = owner->OwnerOfClass(cls)) return found;
    return nullptr;
}

TElement* TObecnyLesniPrvek::OwnerOfClass(TObecnyLesniPrvek* prvek, TClass cls) {
    if (!prvek) {
        ui::ShowMessage("cau");
        return nullptr;
    }
    return prvek->OwnerOfClass(cls);
}

void TObecnyLesniPrvek::UvolniPrvkyTridy(TClass cls) {
    // Counting down keeps the positions still to be visited valid when a child is removed.
    // Children of children are not tested.
    for (int i = GetCount() - 1; i >= 0; --i) {
        // Freeing one child may take others with it.
        if (i >= GetCount()) continue;
        TElement* child = GetElement(i);
        if (child && child->InheritsFrom(cls)) FreeElementAt(i);
    }
}

std::int32_t TObecnyLesniPrvek::SumaPropertyPodstromu(const std::string& properta) {
    TSumaPodleProperty sum;
    sum.PropertaStr = properta;
    sum.SetInput(this);
    sum.DoIt();
    // Rounding is done once, on the total: 1.5 gives 2, and 2.5 gives 2 as well. The total must
    // fit 32 bits.
    return static_cast<std::int32_t>(rtl::RoundHalfEven(sum.Suma));
}

std::string TObecnyLesniPrvek::SpojPropertyPodstromu(const std::string& properta, const std::string& oddelovac) {
    TSumRetezecPodleProperty join;
    join.PropertaStr = properta;
    join.Oddelovac = oddelovac;
    join.SetInput(this);
    join.DoIt();
    return join.Retezec;
}

// Helpers -------------------------------------------------------------------------------------

void JmenaVelkymiPismenyRekurz(TEntity* entity) {
    if (!entity) return;
    for (int i = 0; i < entity->GetCount(); ++i) {
        TElement* child = entity->GetElement(i);
        if (!child) continue;
        // An unnamed forest child answers GetName with its class name, so it ends up with that
        // stored in upper case. Exact look-ups in mixed case, such as the one for "CiselQuira", no
        // longer match afterwards.
        child->SetName(rtl::AnsiUpperCase(child->GetName()));
        if (auto* inner = As<TEntity>(child)) JmenaVelkymiPismenyRekurz(inner);
    }
}

TStringListElement* StringListElementZeSeznamu(const std::vector<std::string>* seznam) {
    if (!seznam) return nullptr;
    auto* list = new TStringListElement();
    for (const std::string& line : *seznam) list->AddNameValue(line, line);
    return list;
}

void PridejRetezecJednou(std::vector<std::string>& seznam, const std::string& text) {
    for (const std::string& line : seznam)
        if (line == text) return;
    seznam.push_back(text);
}

void PridejJmenoHodnotuJednou(std::vector<std::string>& seznam, const std::string& jmeno,
                              const std::string& hodnota) {
    // Padded before the comparison because the stored lines hold the name padded. Adding 7 with
    // "a" and then 7 with "b" leaves the one line "  7=a": the first value stays.
    const std::string name = DoplnZleva(jmeno, 3, ' ');
    for (const std::string& line : seznam)
        if (PredZnakem(line, '=') == name) return;
    seznam.push_back(name + "=" + hodnota);
}

std::string TypZmenyToStr(TTypZmeny typ) {
    switch (typ) {
        case nezmenilse: return "nezmenilse";
        case bylNoveZaveden: return "bylNoveZaveden";
        case BudeSmazan: return "BudeSmazan";
    }
    return {};
}

TTypZmeny StrToTypZmeny(const std::string& text) {
    // The literals below have to be lower case as well, unlike those of TypZmenyToStr.
    const std::string lower = rtl::LowerCase(text);
    if (lower == "nezmenilse") return nezmenilse;
    if (lower == "bylnovezaveden") return bylNoveZaveden;
    if (lower == "budesmazan") return BudeSmazan;
    ui::ShowMessage("Neznám typZmeny =\"" + lower + "\"");
    return nezmenilse;
}
