#pragma once
// Small tools and value elements: grouping, timers, memory status, ini files, an ini-section
// list with membership tests, and recursors that sum or join a property over a tree.
#include <cstdint>
#include <string>

#include "framework/tools/recursor.h"
#include "framework/tools/tool.h"
#include "framework/values/type_elements.h"

// A grouping criterion: its property list gives the group key.
class TPropsAndClass : public Derive<TPropsAndClass, TPropertyList> {
public:
    using Derive::Derive;
    std::string OwnerClassName;
    std::string SocketName;
    std::string SocketClassName;
    static void Publish(TPublisher<TPropsAndClass>& p);
};

// Sorts its Input into a tree of groups under Output, one level per criterion.
class TGroupper : public Derive<TGroupper, TTool> {
public:
    using Derive::Derive;
    ~TGroupper() override;
    bool DoItEmpty = false;
    TEntity* GetCriterion() const;
    void SetCriterion(TEntity* criterion);
    std::string GetOwnerClass() const;
    void SetOwnerClass(const std::string& name);
    // "target=source": copies the input's source property into the group's target property.
    void SetNextAssigment(const std::string& text);
    void DoIt() override;
    static void Publish(TPublisher<TGroupper>& p);

private:
    TElement* FindOrCreateGroup(TElement* parent, TPropertyList* criterion);
    std::int32_t criterion_ = 0;
    TClass ownerClass_ = nullptr;
    TStringListElement* assignments_ = nullptr;
};

// A millisecond timer on the system tick count.
class TTickElement : public Derive<TTickElement, TOwnerElement> {
public:
    using Derive::Derive;
    std::uint32_t Interval = 0;
    bool Pause = false;
    void Reset();
    bool GetAlarm();
    static void Publish(TPublisher<TTickElement>& p);
    // Milliseconds since start-up; replaceable for tests.
    static std::uint32_t (*Clock)();

private:
    std::uint32_t lastAlarm_ = 0, start_ = 0;
};

// A timer on the time of day; Interval is a day fraction read and written as "h:m:s.ms".
class TTimeElement : public Derive<TTimeElement, TOwnerElement> {
public:
    using Derive::Derive;
    double StartTime = 0, LastTime = 0, IntervalValue = 0;
    int AlarmCount = 0;
    bool MultiAlarm = false;
    std::string GetInterval() const;
    void SetInterval(const std::string& text);
    bool GetAlarm();
    void Reset();
    void SetStart(bool v) { if (v) Reset(); }
    void SetStop(bool v);
    std::string GetTimeStr() const;
    // The time of day as a day fraction; replaceable for tests.
    static double (*CurrentTime)();
    static std::string FormatTime(double dayFraction);
    static void Publish(TPublisher<TTimeElement>& p);
};

// A snapshot of the memory status taken by the constructor.
class TMemoryElement : public Derive<TMemoryElement, TOwnerElement> {
public:
    TMemoryElement();
    explicit TMemoryElement(TEnvelopeTag t) : Derive(t) {}
    std::uint32_t AlocatedMemory = 0, AvailMemory = 0, MemoryLoad = 0, TotalPhys = 0, AvailPhys = 0,
                  TotalPageFile = 0, AvailPageFile = 0, TotalVirtual = 0, AvailVirtual = 0;
    static void Publish(TPublisher<TMemoryElement>& p);
};

class TIniFileTool : public Derive<TIniFileTool, TTool> {
public:
    using Derive::Derive;
    std::string Section, Ident, DefaultValue;
    std::string GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    std::string GetValue();
    void SetValue(const std::string& value);
    // New lists are owned by the caller (nil when the file or section gives none).
    TStringListElement* GetIdentsElement();
    TStringListElement* GetValuesElement();
    void SetValuesElement(TStringListElement* list);
    TStringListElement* GetPreSetStringListElement() const;
    void SetPreSetStringListElement(TStringListElement* list);
    static void Publish(TPublisher<TIniFileTool>& p);

private:
    std::string fileName_;
    std::int32_t preset_ = 0;
};

class TLesniStringListElement : public Derive<TLesniStringListElement, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string AktualniPolozka;
    TStringListElement* GetStringListElement() const;
    void SetStringListElement(TStringListElement* list);
    bool GetAktualniJeVSeznamu();
    bool GetAktualniJeVSeznamuAMaAno();
    static void Publish(TPublisher<TLesniStringListElement>& p);

private:
    std::int32_t list_ = 0;
};

// Reads one ini section into a new list element (the caller owns it); a missing file or an
// empty section shows a message and gives an element without list.
void NactiSekciIni(TLesniStringListElement*& element, const std::string& fileName,
                   const std::string& sectionName);

class TSumaPodleProperty : public Derive<TSumaPodleProperty, TRecursor> {
public:
    using Derive::Derive;
    std::string PropertaStr;
    double Suma = 0;
    bool GoInside(TElement*) override { return true; }
    bool VisitBefore(TElement*) override { return true; }
    void Process(TElement* element) override;
};

class TSumRetezecPodleProperty : public Derive<TSumRetezecPodleProperty, TRecursor> {
public:
    using Derive::Derive;
    std::string PropertaStr;
    std::string Retezec;
    std::string Oddelovac;
    bool GoInside(TElement*) override { return true; }
    bool VisitBefore(TElement*) override { return true; }
    void Process(TElement* element) override;
};

void RegisterSmallToolClasses();
