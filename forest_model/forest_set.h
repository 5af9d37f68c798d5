#pragma once
// TLesniMnozina, the typed set that holds every level of the forest model: the elements of one
// class, named "<prefix> <value>", with a current element that loaders, the facade and the
// data-entry grid move along, and look-ups, sums, sorting and value distribution by published
// property name.
//
// A set class names its element class and prefix once, through TMnozinaPrvku:
//
//   class TDilecMN : public TMnozinaPrvku<TDilecMN, TDilec, "DIL"> {
//   public:
//       using TMnozinaPrvku::TMnozinaPrvku;
//   };
//
// (TMnozinaTridy takes the prefix as a constructor argument instead, for a set whose prefix
// is not fixed.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forest_model/forest_element.h"
#include "framework/registry/class_registry.h"

// The programs' own classes of the unit's levels are registered in place of their bases: what
// makes an element of a base (a set, a loader) makes one of the class put in its place, so that
// a model file names a registered class.
void NahradTriduPrvku(TClass zaklad, TClass nahrada);
// The class put in place of a class, else the class itself.
TClass TridaNovehoPrvku(TClass trida);
// A new element of the class put in place of T (T itself without one); the caller owns it.
template <class T>
T* NovyPrvekTridy() {
    return static_cast<T*>(CreateElement(TridaNovehoPrvku(ClassOf<T>())));
}

class TLesniMnozina : public Derive<TLesniMnozina, TObecnyLesniPrvek> {
public:
    TLesniMnozina();
    explicit TLesniMnozina(TEnvelopeTag t) : Derive(t) {}

    // Path of the model file the set is kept in.
    std::string AdresaQrmu;
    bool KontrolovatSdileni = false;
    bool PouzeCteni = false;
    std::string PredponaName;
    // Short name of the element that was current before the last change of the current one.
    std::string JmenoStarehoPrvku;
    // Adding an element frees the elements of the element class held before.
    bool NechavatJenJedenPrvek = false;

    TClass TridaPrvku() const { return trida_; }
    void NastavTypPrvku(TClass trida, const std::string& predpona);

    void SetNextElement(TElement* element) override;

    virtual void SetNovyPrvek(const std::string& jmeno);
    virtual void SetNovyPrvekVzdy(const std::string& jmeno);
    virtual void SetJmenoAktualnihoPrvku(const std::string& jmeno);
    virtual void SetNovyNeboAktualniPrvek(const std::string& jmeno);
    // What this class's SetNovyNeboAktualniPrvek does with a name that its select and create
    // steps take as it is (a derived class that normalises names gets it normalised), with one
    // search of the set and the name made once.
    void VyberNeboPridejPrvek(const std::string& jmeno);

    // Nil once the current element is destroyed; it may have left the set.
    TElement* GetAktualniPrvek() const;
    // The current element's reference number, without resolving it.
    std::int32_t CisloAktualnihoPrvku() const { return aktualni_; }
    void SetAktualniPrvek(TElement* element);
    TElement* GetAktualniPrvekVzdy();
    TElement* GetAktualniPrvekVzdyN();
    TElement* GetAktualniPrvekKdyzJe();
    int GetPoradiAktualnihoPrvku();
    std::string GetJmenoAktualnihoPrvku();
    int GetPocetPrvku();
    // Opens the set for writing (taking the sharing lock) or closes it (releasing the lock).
    void SetPouzeCteni(bool value);

    void DalsiPrvek();
    bool AktualniJePrvkem();
    int PocetZobrazenych();
    void ZrusVsechnyPrvky();
    bool PrvekJeVMnozine(const TElement* element);

    // Look-ups by property text, compared trimmed and in upper case.
    TElement* PrvekPodleHodnotyProperty(const std::string& properta, const std::string& hodnota);
    bool ExistujePrvekSHodnotou(const std::string& properta, const std::string& hodnota);
    int PocetPrvkuSHodnotou(const std::string& properta, const std::string& hodnota);
    void PropertyPodleHodnotyProperty(const std::string& klic, const std::string& hodnotaKlice,
                                      std::string& vysledek, const std::string& vysledna);
    TElement* PrvekSMaxHodnotouProperty(const std::string& properta);
    // Raises rtl::EConvertError for a text that is no number.
    double SumaProperty(const std::string& properta);
    std::string SpojHodnotyProperty(const std::string& properta, const std::string& oddelovac);
    void RozdelHodnotyDoPrvku(const std::string& properta, const std::string& seznam,
                              const std::string& oddelovac);
    void PojmenujPrvkySeznamem(const std::string& seznam, const std::string& oddelovac);
    void SeradPodleProperty(const std::string& properta, bool vzestupne);
    // Position of a value in a set sorted ascending by the property; -1 for an empty set.
    int PoziceVSerazene(const std::string& properta, const std::string& hodnota);

    // Typed current element, nil when it is not of class T.
    template <class T>
    T* Aktualni() const {
        return As<T>(GetAktualniPrvek());
    }
    // The elements of class T, in set order.
    template <class T>
    std::vector<T*> Prvky() {
        std::vector<T*> prvky;
        for (int i = 0; i < GetCount(); ++i)
            if (auto* prvek = As<T>(GetElement(i))) prvky.push_back(prvek);
        return prvky;
    }

    static void Publish(TPublisher<TLesniMnozina>& p);

private:
    bool Odpovida(TElement* element, const std::string& properta, const std::string& klic);
    // Held by reference number: the current element is not owned through it.
    std::int32_t aktualni_ = 0;
    TClass trida_ = nullptr;
};

// The base of a set class whose elements are of class Prvek.
template <class Self, class Prvek, class Base = TLesniMnozina>
class TMnozinaTridy : public Derive<Self, Base> {
public:
    explicit TMnozinaTridy(const std::string& predpona) { this->NastavTypPrvku(ClassOf<Prvek>(), predpona); }
    // Copies made without set-up still know their element class; the prefix comes with the data.
    explicit TMnozinaTridy(TEnvelopeTag t) : Derive<Self, Base>(t) {
        this->NastavTypPrvku(ClassOf<Prvek>(), this->PredponaName);
    }
};

// A set's name prefix as a template argument.
template <std::size_t N>
struct TPredpona {
    char text[N]{};
    constexpr TPredpona(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// The base of a set class whose elements are of class Prvek and named Predpona + value.
template <class Self, class Prvek, TPredpona Predpona, class Base = TLesniMnozina>
class TMnozinaPrvku : public TMnozinaTridy<Self, Prvek, Base> {
public:
    TMnozinaPrvku() : TMnozinaTridy<Self, Prvek, Base>(Predpona.text) {}
    explicit TMnozinaPrvku(TEnvelopeTag t) : TMnozinaTridy<Self, Prvek, Base>(t) {}
};

// Writes Hodnota into the property of every child of the set.
void NastavPropertyVsem(TLesniMnozina* mnozina, const std::string& properta, const std::string& hodnota);
// Adds to Cil every element of a set sorted by the property whose trimmed text equals Hodnota.
void VyberPrvkySHodnotou(TLesniMnozina* mnozina, const std::string& properta, const std::string& hodnota,
                         TEntity* cil);
// Makes the first element of every non-empty set in the tree its current element.
void NastavPrvniPrvkyRekurz(TElement* element);
