#pragma once
// TObecnyLesniPrvek, the base of every forest element and every set of them: edit state,
// record identity in the source, the data-source kind inherited from the owners, and the
// look-ups that find through the owners the management unit, code tables, code-list container
// and export list that apply to the element. Also the small helpers the loaders share.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/entity.h"

class tciselnik;
class TLesniStringListElement;
class TStringListElement;
class TVlastnostiMN;

// Kind of change of an owner transformation.
enum TTypZmeny : std::uint8_t { nezmenilse, bylNoveZaveden, BudeSmazan };
const TEnumInfo& EnumInfo(TTypZmeny);

class TObecnyLesniPrvek : public Derive<TObecnyLesniPrvek, TOwnerEntity> {
public:
    // Puvodni_oznaceni of an element that the program made and that does not come from the data.
    static constexpr const char* ZnackaNoveho = "+-=+-=";
    // ZdrojDat of an element whose source is not known yet.
    static constexpr std::uint8_t ZdrojNeznamy = 7;

    TObecnyLesniPrvek() = default;
    explicit TObecnyLesniPrvek(TEnvelopeTag t) : Derive(t) {}
    ~TObecnyLesniPrvek() override;

    // The name as set, without a copy: a forest element's GetName is this one, or its class
    // name while none is set (then this is empty).
    const std::string& UlozeneJmeno() const { return name_; }

    // The element's own data-source kind; GetZdrojDat answers the inherited one.
    std::uint8_t ZdrojDat = ZdrojNeznamy;
    // Shown as a row by the filtered mode of the data-entry grid.
    bool Zobrazovat = true;
    bool BylEditovan = false;
    std::string Puvodni_oznaceni;
    std::int32_t RId = 0;
    std::int32_t Vazba = 0;
    std::string Historie;

    virtual bool GetMaSmazany();
    virtual bool GetMaSmazanyRekurz();
    virtual tciselnik* GetCiselnik();
    virtual TOwnerEntity* GetciselQuiraOwnEnt();
    virtual TOwnerEntity* GetLHCOwnEnt();
    // The list of items exported to the forest data standard.
    virtual TLesniStringListElement* GetSeznamExportStandard();
    virtual std::uint8_t GetZdrojDat();
    // Gives the element a fresh attribute set with a cell per name its class lists
    // (cell_sets.h), else per data property; an earlier set stays a child, after a message.
    virtual void VytvorVlastnosti();
    // A new, newly created copy of the element, linked to no owner; the caller owns it.
    virtual TObecnyLesniPrvek* KopiePrvku();

    bool GetBylNoveVytvoren() const { return Puvodni_oznaceni == ZnackaNoveho; }
    void SetBylEditovan(bool edited) { BylEditovan = edited; }
    bool GetBylEditovanNeboNoveVytvorenRekurz();
    // LHC_KOD of the management unit; -1 when there is none.
    std::int32_t GetLHC_KODOwnEnt();

    // The per-property cell attributes, nil while the element has none.
    TElement* Vlastnosti() const;
    // The attribute set: the one kept, else the child named "TVlastnostiMN", which is then kept.
    TVlastnostiMN* SadaVlastnosti();

    // The nearest owner of the class: the direct owners first, then each forest owner asked
    // in turn; nil when none.
    TElement* OwnerOfClass(TClass cls);
    template <class T>
    T* OwnerOfClass() {
        return static_cast<T*>(OwnerOfClass(ClassOf<T>()));
    }
    // The same, for an element that may be nil: nil shows "cau" and answers nil.
    static TElement* OwnerOfClass(TObecnyLesniPrvek* prvek, TClass cls);

    // Frees every child of the class, last first.
    void UvolniPrvkyTridy(TClass cls);
    // The property summed over the element and everything below it, rounded half to even.
    std::int32_t SumaPropertyPodstromu(const std::string& properta);
    // The distinct values of the property below the element, joined by Oddelovac.
    std::string SpojPropertyPodstromu(const std::string& properta, const std::string& oddelovac);

    static void Publish(TPublisher<TObecnyLesniPrvek>& p);

protected:
    // Keeps the attribute set (already a child of the element) for Vlastnosti.
    void NastavVlastnosti(TElement* vlastnosti);
    // Carries the cell colours of Original's attribute set over to this element's own; the
    // attribute sets fill it in.
    virtual void PrevezmiBarvyPolicek(TObecnyLesniPrvek& original);

private:
    // Held by reference number, so that an attribute set freed elsewhere reads nil.
    std::int32_t vlastnosti_ = 0;
    // GetCiselnik's last answer (by reference number, 0 for nil) and the model version it was
    // found at: while no list changed and the default registry was not set anew, the walk
    // through the owners would find the same.
    std::int32_t ciselnikOdkaz_ = 0;
    std::uint64_t ciselnikVerze_ = 0;
};

// Sets every child name of the entity, and of the entities below it, to upper case.
void JmenaVelkymiPismenyRekurz(TEntity* entity);
// One value element per line, each named by its line; nil for a nil list. The caller owns it.
TStringListElement* StringListElementZeSeznamu(const std::vector<std::string>* seznam);
// Adds Text unless the list already holds that exact line.
void PridejRetezecJednou(std::vector<std::string>& seznam, const std::string& text);
// Adds "name=value" with the name padded on the left to 3 characters, unless a line with that
// name is there.
void PridejJmenoHodnotuJednou(std::vector<std::string>& seznam, const std::string& jmeno,
                              const std::string& hodnota);

std::string TypZmenyToStr(TTypZmeny typ);
// An unknown text shows its message and answers nezmenilse, on which callers must not rely.
TTypZmeny StrToTypZmeny(const std::string& text);

// Registers the base classes of the forest model, once.
void RegisterForestBaseClasses();
