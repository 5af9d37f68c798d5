#include "forest_model/forest_set.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "shared_routines/shared_utils.h"
#include "forest_model/cell_properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

std::string Klic(const std::string& text) { return rtl::UpperCase(rtl::Trim(text)); }

// Klic(text) == klic for a key made by Klic, without upper-casing a copy of every element's text.
bool MaKlic(const std::string& text, const std::string& klic) { return rtl::SameText(rtl::Trim(text), klic); }

// rtl::Copy(text, znaku + 1, MaxInt): the text after its first Znaku characters. While those are
// ASCII they are as many bytes, and nothing needs counting.
std::string ZaZnaky(std::string_view text, int znaku) {
    const std::size_t n = std::min(static_cast<std::size_t>(znaku), text.size());
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return rtl::Copy(text, znaku + 1, 0x7FFFFFFF);
    return std::string(text.substr(n));
}

// The name of an element of the set after the prefix (of Znaku characters) and its blank;
// "PrvekNeni" when it has none to give.
std::string KratkeJmeno(TElement* prvek, int znaku) {
    try {
        return ZaZnaky(prvek->GetName(), znaku + 1);
    } catch (...) {
        return "PrvekNeni";
    }
}

// rtl::Copy(name, 1, znaku) == predpona, where Znaku is the length of Predpona in characters:
// for an ASCII prefix, whether the name's bytes begin with it.
bool ZacinaPredponou(std::string_view name, std::string_view predpona, int znaku) {
    if (static_cast<std::size_t>(znaku) == predpona.size()) return name.starts_with(predpona);
    return rtl::Copy(name, 1, znaku) == predpona;
}

std::map<TClass, TClass>& NahradniTridy() {
    static std::map<TClass, TClass> tridy;
    return tridy;
}

}  // namespace

void NahradTriduPrvku(TClass zaklad, TClass nahrada) { NahradniTridy()[zaklad] = nahrada; }

TClass TridaNovehoPrvku(TClass trida) {
    auto it = NahradniTridy().find(trida);
    return it == NahradniTridy().end() ? trida : it->second;
}

void TLesniMnozina::Publish(TPublisher<TLesniMnozina>& p) {
    p.Prop("AktualniPrvek", &TLesniMnozina::GetAktualniPrvek, &TLesniMnozina::SetAktualniPrvek).Stored(false);
    p.Prop("AktualniPrvekVzdy", &TLesniMnozina::GetAktualniPrvekVzdy).Stored(false);
    p.Prop("AktualniPrvekVzdyN", &TLesniMnozina::GetAktualniPrvekVzdyN).Stored(false);
    p.Prop("AktualniPrvekKdyzJe", &TLesniMnozina::GetAktualniPrvekKdyzJe).Stored(false);
    p.Prop("PoradiAktualnihoPrvku", &TLesniMnozina::GetPoradiAktualnihoPrvku).Stored(false);
    p.Prop("JmenoAktualnihoPrvku", &TLesniMnozina::GetJmenoAktualnihoPrvku, &TLesniMnozina::SetJmenoAktualnihoPrvku)
        .Stored(false);
    p.Prop("JmenoStarehoPrvku", &TLesniMnozina::JmenoStarehoPrvku);
    p.Write("NovyPrvek", &TLesniMnozina::SetNovyPrvek).Stored(false);
    p.Write("NovyPrvekVzdy", &TLesniMnozina::SetNovyPrvekVzdy).Stored(false);
    p.Write("NovyNeboAktualniPrvek", &TLesniMnozina::SetNovyNeboAktualniPrvek).Stored(false);
    p.Prop("PocetPrvku", &TLesniMnozina::GetPocetPrvku).Stored(false);
    p.Prop("NechavatJenJedenPrvek", &TLesniMnozina::NechavatJenJedenPrvek);
    p.Prop("PredponaName", &TLesniMnozina::PredponaName);
    p.Prop("AdresaQrmu", &TLesniMnozina::AdresaQrmu);
    p.Prop("KontrolovatSdileni", &TLesniMnozina::KontrolovatSdileni);
    p.Prop("PouzeCteni", &TLesniMnozina::PouzeCteni, &TLesniMnozina::SetPouzeCteni);
}

TLesniMnozina::TLesniMnozina() { Historie = "h"; }

void TLesniMnozina::NastavTypPrvku(TClass trida, const std::string& predpona) {
    trida_ = trida;
    PredponaName = predpona;
}

// Adding and the current element ----------------------------------------------------------------

void TLesniMnozina::SetNextElement(TElement* element) {
    if (!element) return;
    if (!trida_ || !element->InheritsFrom(trida_)) {
        ui::ShowMessage("Prvek \"" + element->GetName() + "\" neni typem pro mnozinu \"" + GetName() + "\"");
        return;
    }
    // A single-element set would free its own child before adding it again.
    if (NechavatJenJedenPrvek && IndexOf(element) >= 0) {
        SetAktualniPrvek(element);
        return;
    }
    // The name of the element current before is not kept: JmenoStarehoPrvku is set below
    // before anything reads it.
    aktualni_ = ReferenceNumberOf(element);
    const int n = rtl::Length(PredponaName);
    std::string name = element->GetName();
    const bool prejmenovan = !ZacinaPredponou(name, PredponaName, n);
    if (prejmenovan) element->SetName(PredponaName + " " + name);
    if (NechavatJenJedenPrvek) {
        // Held for the while, so that freeing the old elements never takes the new one with them.
        element->AddOwner(this);
        UvolniPrvkyTridy(trida_);
        element->RemoveOwner(this);
    }
    inherited::SetNextElement(element);
    // Still current and now in the set: the old name SetAktualniPrvek would take is the
    // element's own, without looking it up and searching the set for it.
    if (aktualni_ == ReferenceNumberOf(element)) {
        // Named here after an ASCII prefix, with nothing freed since (a forest element's name
        // reads back as set): what follows the prefix and its blank is the name it came with.
        if (prejmenovan && !NechavatJenJedenPrvek && static_cast<std::size_t>(n) == PredponaName.size() &&
            element->InheritsFrom(ClassOf<TObecnyLesniPrvek>()))
            JmenoStarehoPrvku = std::move(name);
        else
            JmenoStarehoPrvku = KratkeJmeno(element, n);
        return;
    }
    SetAktualniPrvek(element);
}

TElement* TLesniMnozina::GetAktualniPrvek() const { return As<TElement>(ObjectOfReferenceNumber(aktualni_)); }

void TLesniMnozina::SetAktualniPrvek(TElement* element) {
    JmenoStarehoPrvku = GetJmenoAktualnihoPrvku();
    aktualni_ = ReferenceNumberOf(element);
}

std::string TLesniMnozina::GetJmenoAktualnihoPrvku() {
    TElement* current = GetAktualniPrvek();
    if (!current || IndexOf(current) < 0) return "PrvekNeni";
    return KratkeJmeno(current, rtl::Length(PredponaName));
}

void TLesniMnozina::SetJmenoAktualnihoPrvku(const std::string& jmeno) {
    SetAktualniPrvek(FindElementByName(PredponaName + " " + jmeno));
}

void TLesniMnozina::SetNovyPrvek(const std::string& jmeno) {
    const std::string name = PredponaName + " " + jmeno;
    if (FindElementByName(name)) {
        SetAktualniPrvek(nullptr);
        return;
    }
    TElement* element = CreateElement(TridaNovehoPrvku(trida_));
    if (!element) return;
    element->SetName(name);
    SetNextElement(element);
}

void TLesniMnozina::SetNovyPrvekVzdy(const std::string& jmeno) {
    TElement* element = CreateElement(TridaNovehoPrvku(trida_));
    if (!element) return;
    element->SetName(jmeno);
    SetNextElement(element);
}

void TLesniMnozina::SetNovyNeboAktualniPrvek(const std::string& jmeno) {
    SetJmenoAktualnihoPrvku(jmeno);
    if (!GetAktualniPrvek()) SetNovyPrvek(jmeno);
}

void TLesniMnozina::VyberNeboPridejPrvek(const std::string& jmeno) {
    const std::string name = PredponaName + " " + jmeno;
    if (TElement* nalezeny = FindElementByName(name)) {
        SetAktualniPrvek(nalezeny);
        return;
    }
    // Not found, so SetNovyPrvek's own search would find nothing either.
    TElement* element = CreateElement(TridaNovehoPrvku(trida_));
    // Adding an element of the set's class replaces the current element and JmenoStarehoPrvku,
    // which clearing the current element first would work out for nothing.
    if (!element || !trida_ || !element->InheritsFrom(trida_) || NechavatJenJedenPrvek) SetAktualniPrvek(nullptr);
    if (!element) return;
    element->SetName(name);
    SetNextElement(element);
}

TElement* TLesniMnozina::GetAktualniPrvekVzdy() {
    // One look-up on the usual path: every read through the facade walks here at each level.
    if (TElement* aktualni = GetAktualniPrvek()) return aktualni;
    SetNovyNeboAktualniPrvek("Vzdy");
    return GetAktualniPrvek();
}

TElement* TLesniMnozina::GetAktualniPrvekVzdyN() {
    if (!GetAktualniPrvek()) {
        if (GetCount() == 0)
            SetNovyNeboAktualniPrvek("Vzdy");
        else
            aktualni_ = ReferenceNumberOf(GetElement(0));
    }
    return GetAktualniPrvek();
}

TElement* TLesniMnozina::GetAktualniPrvekKdyzJe() {
    if (GetCount() == 0) {
        aktualni_ = 0;
        return nullptr;
    }
    if (!GetAktualniPrvek()) aktualni_ = ReferenceNumberOf(GetElement(GetLastIndex()));
    return GetAktualniPrvek();
}

int TLesniMnozina::GetPoradiAktualnihoPrvku() {
    TElement* current = GetAktualniPrvek();
    return current ? IndexOf(current) : 0;
}

void TLesniMnozina::DalsiPrvek() {
    if (GetCount() == 0) return;
    const int index = IndexOf(GetAktualniPrvek());
    if (index < GetLastIndex()) SetAktualniPrvek(GetElement(index + 1));
}

bool TLesniMnozina::AktualniJePrvkem() {
    TElement* current = GetAktualniPrvek();
    return current && IndexOf(current) >= 0;
}

int TLesniMnozina::GetPocetPrvku() { return trida_ ? CountOfClass(trida_) : 0; }

int TLesniMnozina::PocetZobrazenych() {
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* e = As<TObecnyLesniPrvek>(GetElement(i)); e && e->Zobrazovat) ++n;
    return n;
}

void TLesniMnozina::ZrusVsechnyPrvky() {
    while (GetCount() > 0) FreeElementAt(GetLastIndex());
    SetAktualniPrvek(nullptr);
}

bool TLesniMnozina::PrvekJeVMnozine(const TElement* element) { return element && IndexOf(element) >= 0; }

// Values by property name ------------------------------------------------------------------------

bool TLesniMnozina::Odpovida(TElement* element, const std::string& properta, const std::string& klic) {
    return element && MaKlic(element->GetPropertyText(properta), klic);
}

TElement* TLesniMnozina::PrvekPodleHodnotyProperty(const std::string& properta, const std::string& hodnota) {
    try {
        const std::string klic = Klic(hodnota);
        if (TElement* current = GetAktualniPrvek(); Odpovida(current, properta, klic)) return current;
        for (int i = GetLastIndex(); i >= 0; --i)
            if (Odpovida(GetElement(i), properta, klic)) return GetElement(i);
    } catch (...) {
        ui::ShowMessage("chyba PrvekPodleHodnotyProperty \"" + properta + "\"" + hodnota + "\"");
    }
    return nullptr;
}

bool TLesniMnozina::ExistujePrvekSHodnotou(const std::string& properta, const std::string& hodnota) {
    return PrvekPodleHodnotyProperty(properta, hodnota) != nullptr;
}

int TLesniMnozina::PocetPrvkuSHodnotou(const std::string& properta, const std::string& hodnota) {
    const std::string klic = Klic(hodnota);
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (Odpovida(GetElement(i), properta, klic)) ++n;
    return n;
}

void TLesniMnozina::PropertyPodleHodnotyProperty(const std::string& klic, const std::string& hodnotaKlice,
                                                 std::string& vysledek, const std::string& vysledna) {
    if (GetCount() == 0) {
        vysledek = "*0";
        return;
    }
    vysledek = "*";
    const std::string k = Klic(hodnotaKlice);
    for (int i = GetLastIndex(); i >= 0; --i)
        if (Odpovida(GetElement(i), klic, k)) {
            vysledek = GetElement(i)->GetPropertyText(vysledna);
            return;
        }
}

TElement* TLesniMnozina::PrvekSMaxHodnotouProperty(const std::string& properta) {
    TElement* best = nullptr;
    double max = -1e21;
    for (int i = 0; i < GetCount(); ++i) {
        TElement* e = GetElement(i);
        // Children without the property (an attribute set) take no part.
        if (!e || !e->HasProperty(properta)) continue;
        const double value = rtl::StrToFloat(e->GetPropertyText(properta));
        if (value > max) {
            max = value;
            best = e;
        }
    }
    return best;
}

double TLesniMnozina::SumaProperty(const std::string& properta) {
    // The sum of the elements' texts. A forest element's whole-number property adds its number
    // without the text (which reads back as the number); a read that fails fails through the
    // text as before. Elements of a set are mostly of one class: its property is found once.
    double sum = 0;
    TClass trida = nullptr;
    const TPropInfo* cele = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        TElement* e = GetElement(i);
        if (!e) continue;
        if (As<TObecnyLesniPrvek>(e)) {
            if (e->ClassType() != trida) {
                trida = e->ClassType();
                const TPropInfo* p = trida->FindProperty(properta);
                cele = p && p->Kind() == tkInteger && p->HasReader() ? p : nullptr;
            }
            if (cele) {
                try {
                    sum += static_cast<double>(cele->GetOrd(*e));
                    continue;
                } catch (...) {
                }
            }
        }
        if (e->HasProperty(properta)) sum += rtl::StrToFloat(e->GetPropertyText(properta));
    }
    return sum;
}

std::string TLesniMnozina::SpojHodnotyProperty(const std::string& properta, const std::string& oddelovac) {
    std::string result;
    bool any = false;
    for (int i = 0; i < GetCount(); ++i) {
        TElement* e = GetElement(i);
        if (!e || !e->HasProperty(properta)) continue;
        const std::string text = e->GetPropertyText(properta);
        if (BezMezer(text).empty()) continue;
        result += text + oddelovac;
        any = true;
    }
    if (any) result.resize(result.size() - oddelovac.size());
    return result;
}

void TLesniMnozina::RozdelHodnotyDoPrvku(const std::string& properta, const std::string& seznam,
                                         const std::string& oddelovac) {
    const bool jmeno = rtl::UpperCase(properta) == "NAME";
    std::string rest = seznam;
    for (int i = 0; !rest.empty(); ++i) {
        std::string item;
        const int p = oddelovac.empty() ? 0 : rtl::Pos(oddelovac, rest);
        if (p > 0) {
            item = rtl::Copy(rest, 1, p - 1);
            rest = rtl::Copy(rest, p + rtl::Length(oddelovac), 0x7FFFFFFF);
        } else {
            item = rest;
            rest.clear();
        }
        if (jmeno) item = PredponaName + " " + item;
        if (i >= GetCount()) {
            TElement* element = CreateElement(TridaNovehoPrvku(trida_));
            if (!element) return;
            SetNextElement(element);
            if (i >= GetCount()) return;  // refused
        }
        GetElement(i)->SetPropertyText(properta, item);
    }
}

void TLesniMnozina::PojmenujPrvkySeznamem(const std::string& seznam, const std::string& oddelovac) {
    RozdelHodnotyDoPrvku("NAME", seznam, oddelovac);
}

int TLesniMnozina::PoziceVSerazene(const std::string& properta, const std::string& hodnota) {
    const std::string value = rtl::Trim(BezDiakritiky(hodnota));
    const int count = GetCount();
    if (count == 0) return -1;
    int position = 0;
    int step = count;
    while (step > 1) {
        step = (step + 1) / 2;
        if (position + step > count - 1) position = count - step - 1;
        const std::string text = rtl::Trim(BezDiakritiky(GetElement(position + step)->GetPropertyText(properta)));
        if (text <= value) position += step;
    }
    return position;
}

void TLesniMnozina::SeradPodleProperty(const std::string& properta, bool vzestupne) {
    if (GetCount() == 0) return;
    if (!GetElement(0)->HasProperty(properta)) {
        ui::ShowMessage("V prvcích množiny " + GetName() + " není properta \"" + properta + "\"");
        return;
    }
    auto temp = std::make_unique<TLesniMnozina>();
    temp->NastavTypPrvku(trida_, PredponaName);
    for (int i = GetLastIndex(); i >= 0; --i) {
        TElement* e = GetElement(i);
        const std::string text = e->GetPropertyText(properta);
        const int p = temp->PoziceVSerazene(properta, text);
        if (p < 0)
            temp->InsertElement(0, e);
        else if (p > 0)
            temp->InsertElement(p + 1, e);
        else if (text < temp->GetElement(0)->GetPropertyText(properta))
            temp->InsertElement(0, e);
        else
            temp->InsertElement(1, e);
        SetElementToRemove(e);
    }
    const int count = temp->GetCount();
    for (int k = 0; k < count; ++k) SetNextElement(temp->GetElement(vzestupne ? k : count - 1 - k));
    // The temporary set lets go of the elements, which this set holds again.
}

// Whole sets and trees ---------------------------------------------------------------------------

void NastavPropertyVsem(TLesniMnozina* mnozina, const std::string& properta, const std::string& hodnota) {
    if (!mnozina) return;
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (TElement* e = mnozina->GetElement(i)) e->SetPropertyText(properta, hodnota);
}

void VyberPrvkySHodnotou(TLesniMnozina* mnozina, const std::string& properta, const std::string& hodnota,
                         TEntity* cil) {
    if (!mnozina || !cil) return;
    int position = mnozina->PoziceVSerazene(properta, hodnota);
    if (position < 0) return;
    const std::string value = rtl::Trim(hodnota);
    auto matches = [&](int i) { return rtl::Trim(mnozina->GetElement(i)->GetPropertyText(properta)) == value; };
    while (position > 0 && matches(position)) --position;
    for (int i = position; i < mnozina->GetCount(); ++i) {
        if (matches(i))
            cil->SetNextElement(mnozina->GetElement(i));
        else if (i != position)
            break;
    }
}

namespace {

// Each element's class is tested once, where its owner reaches it.
void NastavPrvniPrvky(TObecnyLesniPrvek* prvek) {
    if (auto* set = As<TLesniMnozina>(prvek); set && set->GetCount() > 0) set->SetAktualniPrvek(set->GetElement(0));
    for (int i = 0; i < prvek->GetCount(); ++i)
        if (auto* child = As<TObecnyLesniPrvek>(prvek->GetElement(i))) NastavPrvniPrvky(child);
}

}  // namespace

void NastavPrvniPrvkyRekurz(TElement* element) {
    if (auto* prvek = As<TObecnyLesniPrvek>(element)) NastavPrvniPrvky(prvek);
}

void RegisterForestBaseClasses() {
    static const bool done = [] {
        // The cell-property classes come first: registration numbers are the class numbers of
        // model files.
        RegisterCellPropertyClasses();
        RegisterElementClass<TObecnyLesniPrvek>();
        RegisterElementClass<TLesniMnozina>();
        return true;
    }();
    (void)done;
}
