/*
 * Collects small helper elements that a model configures through published properties. The grouper
 * sorts one input per run into named groups under its output, creating the missing ones. The
 * timers answer an alarm question when they are read, and that reading moves their state on. The
 * INI tool exchanges sections with string lists, which the list checker then searches, and the
 * summing recursors gather one property over a walk. Links to other elements are held as reference
 * numbers and looked up at each use, with 0 meaning none.
 */
#include "framework/tools/small_tools.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <memory>

#include "framework/registry/class_registry.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/system_info.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {
TElement* ElementOfReference(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }
std::int32_t RefOf(TElement* e) { return e ? ReferenceNumberOf(e) : 0; }
}  // namespace

// TPropsAndClass / TGroupper ---------------------------------------------------------------------

void TPropsAndClass::Publish(TPublisher<TPropsAndClass>& p) {
    p.Unit("Groupper");
    p.Prop("OwnerClassName", &TPropsAndClass::OwnerClassName);
    p.Prop("SocketName", &TPropsAndClass::SocketName);
    p.Prop("SocketClassName", &TPropsAndClass::SocketClassName);
}

// The assignment list belongs to the grouper and may never have been created; deleting nil is
// allowed.
TGroupper::~TGroupper() { delete assignments_; }

TEntity* TGroupper::GetCriterion() const { return As<TEntity>(ElementOfReference(criterion_)); }

void TGroupper::SetCriterion(TEntity* criterion) {
    TEntity* old = GetCriterion();
    // Without this test, setting the same criterion again would free the very object that is being
    // set.
    if (old == criterion) return;
    if (old) FreeElement(old);
    criterion_ = RefOf(criterion);
    // The new criterion also becomes a child of the grouper. Setting nil just frees the old one.
    if (criterion) SetNextElement(criterion);
}

std::string TGroupper::GetOwnerClass() const { return ownerClass_ ? ownerClass_->Name() : std::string(); }

void TGroupper::SetOwnerClass(const std::string& name) {
    // An unknown name gives nil, which DoIt later replaces with TNameEntity.
    ownerClass_ = ClassRegistry() ? ClassRegistry()->FindClass(name) : nullptr;
}

void TGroupper::SetNextAssigment(const std::string& text) {
    // Splits at the first '=', so "Total = a=b" gives the name "Total" and the value "a=b". Text
    // without '=' is ignored. Repeated calls add to the list.
    auto eq = text.find('=');
    if (eq == std::string::npos) return;
    if (!assignments_) assignments_ = new TStringListElement();
    assignments_->AddNameValue(rtl::Trim(text.substr(0, eq)), rtl::Trim(text.substr(eq + 1)));
}

// Finds or makes the group for the current input one level below parent, and returns the element
// that is to receive the input: the group itself, or its socket when the criterion names a socket
// class. Nil means that the input cannot be placed.
TElement* TGroupper::FindOrCreateGroup(TElement* parent, TPropertyList* criterion) {
    auto* parentEntity = As<TEntity>(parent);
    if (!parentEntity) return nullptr;
    // The key is built from the input's own properties, so the criterion must point at the input
    // before the key is read.
    criterion->SetElement(GetInput());
    std::string key = criterion->GetCatenation();
    // An empty key cannot serve as a name, so such inputs share one group called "___".
    if (key.empty()) key = "___";
    auto* pc = As<TPropsAndClass>(criterion);
    // Nil when no socket class is given or its name is unknown; the group then takes the input
    // directly.
    TClass socketClass = pc && !pc->SocketClassName.empty() ? FindElementClass(pc->SocketClassName) : nullptr;
    if (TElement* found = parentEntity->FindElementByName(key)) {
        if (!socketClass) return found;
        if (auto* group = As<TEntity>(found))
            if (TElement* socket = group->FindElementByName(pc->SocketName)) return socket;
    }
    // The criterion's own class name wins over the grouper's, so nested levels can use different
    // classes.
    TClass groupClass = pc && !pc->OwnerClassName.empty() ? FindElementClass(pc->OwnerClassName) : ownerClass_;
    TElement* group = CreateElement(groupClass);
    // When no element can be made from that class, a plain TOwnerEntity takes its place, so
    // grouping goes on.
    if (!group) group = new TOwnerEntity();
    // The name is what FindElementByName looks for when the next input has the same key.
    group->SetName(key);
    parentEntity->SetNextElement(group);
    if (socketClass) {
        TElement* socket = CreateElement(socketClass);
        auto* groupEntity = As<TEntity>(group);
        if (!socket) return nullptr;
        if (!groupEntity) {
            // The socket is not attached to anything yet, so it has to be freed here. The group is
            // already in the parent and stays there.
            delete socket;
            return nullptr;
        }
        socket->SetName(pc->SocketName);
        groupEntity->SetNextElement(socket);
        return socket;
    }
    return group;
}

// Places one input per run. The output is kept between runs, so calling this for a series of
// inputs builds up one tree.
void TGroupper::DoIt() {
    ui::ProcessMessages();
    TElement* input = GetInput();
    TEntity* criterion = GetCriterion();
    if (!input || !criterion) return;
    if (!ownerClass_) ownerClass_ = ClassOf<TNameEntity>();
    // A new output belongs to the caller.
    if (!GetOutput()) SetOutput(new TOwnerEntity());
    TElement* target = nullptr;
    // The list is tested first because it is itself an entity; otherwise it would be taken for a
    // container of criteria.
    if (auto* list = As<TPropertyList>(criterion)) {
        target = FindOrCreateGroup(GetOutput(), list);
    } else {
        target = GetOutput();
        // Each list opens a level inside the group found by the one before. Two lists giving
        // "North" and "2001" lead to output, North, 2001. Children that are not property lists are
        // passed over, and the first failure ends the descent.
        for (int i = 0; i < criterion->GetCount() && target; ++i)
            if (auto* list = criterion->ElementAs<TPropertyList>(i)) target = FindOrCreateGroup(target, list);
    }
    if (!target) return;
    if (assignments_) {
        for (int i = 0; i < assignments_->GetCount(); ++i) {
            // Copies from the input to the group: the item's name is the target property and its
            // value the source property. The try is inside the loop, so one failing pair does not
            // stop the others.
            try {
                target->SetPropertyText(assignments_->GetItemName(i),
                                        input->GetPropertyText(assignments_->GetValue(i)));
            } catch (...) {
            }
        }
    }
    // With DoItEmpty set, the groups and their assigned properties are still made, but the input
    // is not added to them.
    if (!DoItEmpty)
        if (auto* entity = As<TEntity>(target)) entity->SetNextElement(input);
}

void TGroupper::Publish(TPublisher<TGroupper>& p) {
    p.Unit("Groupper");
    p.Prop("Criterion", &TGroupper::GetCriterion, &TGroupper::SetCriterion);
    p.Prop("OwnerClass", &TGroupper::GetOwnerClass, &TGroupper::SetOwnerClass);
    p.Write("NextAssigment", &TGroupper::SetNextAssigment).Stored(false);
    p.Prop("DoItEmpty", &TGroupper::DoItEmpty);
}

// Timers -----------------------------------------------------------------------------------------

std::uint32_t (*TTickElement::Clock)() = &os::GetTickCount;

void TTickElement::Reset() {
    // Both times come from one reading of the clock. The pause is lifted as well.
    lastAlarm_ = start_ = Clock();
    Pause = false;
}

// Reading the alarm also restarts the interval. With the last alarm at 1000 and Interval 500, a
// read at 1500 gives false and one at 1501 gives true, and the next interval then counts from
// 1501. Several intervals missed between reads give one alarm.
bool TTickElement::GetAlarm() {
    // lastAlarm_ stands still during a pause, so the paused time counts towards the interval once
    // Pause is cleared directly and not through Reset.
    if (Pause) return false;
    const std::uint32_t now = Clock();
    if (static_cast<std::uint32_t>(lastAlarm_ + Interval) < now) {
        lastAlarm_ = now;
        return true;
    }
    return false;
}

void TTickElement::Publish(TPublisher<TTickElement>& p) {
    p.Unit("Timers");
    p.Prop("Interval", &TTickElement::Interval);
    // Not stored, since reading it can move the timer on.
    p.Prop("Alarm", &TTickElement::GetAlarm).Stored(false);
    p.Prop("Pause", &TTickElement::Pause);
}

namespace {
constexpr double kMsPerDay = 86400000.0;

// Drops the date and keeps the fraction of the day, from 0 up to but not including 1; noon is 0.5.
double LocalTimeOfDay() {
    const double now = rtl::Now();
    return now - std::floor(now);
}
}  // namespace

// Held in a pointer, so that another source of time can be put in its place.
double (*TTimeElement::CurrentTime)() = &LocalTimeOfDay;

// Writes the parts without leading zeros: 3723004 milliseconds become "1:2:3.4", where the last
// figure is a count of milliseconds and not a decimal fraction. Hours are not wrapped, so one and
// a half days read "36:0:0.0".
std::string TTimeElement::FormatTime(double dayFraction) {
    double msd = std::round(dayFraction * kMsPerDay);
    // Negative and non-finite values become 0 before the conversion to an integer, which is
    // undefined for a value that is not finite.
    if (!std::isfinite(msd) || msd < 0) msd = 0;
    auto ms = static_cast<long long>(msd);
    long long h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s) + "." + std::to_string(z);
}

std::string TTimeElement::GetInterval() const { return FormatTime(IntervalValue); }

// Reads the form that FormatTime writes. Parts are counted from the right, so "5:30" is 5 minutes
// 30 seconds, and a lone number is seconds.
void TTimeElement::SetInterval(const std::string& text) {
    std::string parts[4] = {"0", "0", "0", "0"};
    std::string rest = text;
    for (auto colon = rest.find(':'); colon != std::string::npos; colon = rest.find(':')) {
        // The pieces before the colons move through a window of four. For "1:2:3.4" it ends with
        // "1" and "2" in the last two places and leaves "3.4" as the rest. Pieces further to the
        // left are not used.
        parts[0] = parts[1];
        parts[1] = parts[2];
        parts[2] = parts[3];
        parts[3] = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
    }
    std::string hour = parts[2], minute = parts[3], second, milli;
    auto dot = rest.find('.');
    if (dot == std::string::npos) {
        second = rest;
        milli = "0";
    } else {
        second = rest.substr(0, dot);
        // A count of milliseconds, as in FormatTime: ".5" means 5 ms and ".500" half a second.
        milli = rest.substr(dot + 1);
    }
    int v[4] = {0, 0, 0, 0};
    const std::string* texts[4] = {&hour, &minute, &second, &milli};
    // Reading stops at the first part that is not a number, and the parts after it stay 0.
    for (int i = 0; i < 4; ++i)
        if (!rtl::TryStrToInt(*texts[i], v[i])) break;
    // One part out of range clears the whole interval; nothing is carried over, so "90" gives 0
    // and not a minute and a half. The largest value accepted is 23:59:59.999.
    if (v[0] < 0 || v[0] >= 24 || v[1] < 0 || v[1] >= 60 || v[2] < 0 || v[2] >= 60 || v[3] < 0 || v[3] >= 1000) {
        IntervalValue = 0;
        return;
    }
    IntervalValue = (v[0] * 3600000.0 + v[1] * 60000.0 + v[2] * 1000.0 + v[3]) / kMsPerDay;
}

bool TTimeElement::GetAlarm() {
    const double now = CurrentTime();
    const double elapsed = now - LastTime;
    // Moved on by every read, with or without an alarm, so elapsed is the time since the previous
    // read and not since the previous alarm.
    LastTime = now;
    // Exactly one interval is not yet an alarm. The negated form also gives false when the
    // comparison involves NaN.
    if (!(elapsed > IntervalValue)) return false;
    // Counts the alarms still owed beyond the one being reported. With an interval of 10 s and 34
    // s elapsed, the ratio 3.4 rounds to 3, so AlarmCount grows by 2. At 12 s it rounds to 1 and
    // the count stays as it was.
    if (MultiAlarm) {
        // A zero interval counts as one interval passed.
        const double ratio = IntervalValue > 0 ? rtl::RoundHalfEven(elapsed / IntervalValue) : 1.0;
        // The cap comes before the cast, because converting a double too large for int is
        // undefined.
        const int d = ratio >= INT_MAX ? INT_MAX : static_cast<int>(ratio);
        // The addition is left out when the sum would reach or pass INT_MAX, which keeps the
        // signed count from overflowing.
        if (AlarmCount < INT_MAX - d) AlarmCount += d;
        --AlarmCount;
    }
    return true;
}

void TTimeElement::Reset() {
    StartTime = CurrentTime();
    // Uses the same reading as StartTime, so TimeStr begins at exactly "0:0:0.0".
    LastTime = StartTime;
    AlarmCount = 0;
}

void TTimeElement::SetStop(bool v) {
    // Fixes the time that TimeStr measures up to. Later alarm reads count from here as well.
    // Passing false does nothing.
    if (v) LastTime = CurrentTime();
}

// Measures up to LastTime and not to the present, so the text stands still between alarm reads.
std::string TTimeElement::GetTimeStr() const { return FormatTime(LastTime - StartTime); }

void TTimeElement::Publish(TPublisher<TTimeElement>& p) {
    p.Unit("Timers");
    p.Prop("Interval", &TTimeElement::GetInterval, &TTimeElement::SetInterval);
    p.Prop("AlarmCount", [](TTimeElement& t) { return t.AlarmCount; });
    p.Prop("MultiAlarm", &TTimeElement::MultiAlarm);
    p.Prop("Alarm", &TTimeElement::GetAlarm).Stored(false);
    p.Write("Start", &TTimeElement::SetStart).Stored(false);
    p.Write("Stop", &TTimeElement::SetStop).Stored(false);
    p.Prop("TimeStr", &TTimeElement::GetTimeStr).Stored(false);
}

// TMemoryElement ---------------------------------------------------------------------------------

namespace {
// The figures are 32-bit as in the original status record; larger ones read as the largest.
std::uint32_t Cap32(std::uint64_t v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v); }
}  // namespace

// Mapping of the Linux figures (bytes) onto the Windows global memory status:
//   MemoryLoad    = percent of physical memory in use, (MemTotal - MemAvailable) / MemTotal
//   TotalPhys     = MemTotal,              AvailPhys     = MemAvailable        (/proc/meminfo)
//   TotalPageFile = MemTotal + SwapTotal,  AvailPageFile = MemAvailable + SwapFree
//   TotalVirtual  = the process's address-space limit (RLIMIT_AS, else the x86-64 user space)
//   AvailVirtual  = TotalVirtual minus the process's current size (/proc/self/statm)
//   AlocatedMemory = TotalVirtual - AvailVirtual, AvailMemory = AvailVirtual
TMemoryElement::TMemoryElement() {
    SetName("Memory status");
    // The figures are taken once, at construction, and do not follow later changes.
    const os::TMemoryStatus s = os::GlobalMemoryStatus();
    MemoryLoad = s.MemoryLoad;
    TotalPhys = Cap32(s.TotalPhys);
    AvailPhys = Cap32(s.AvailPhys);
    TotalPageFile = Cap32(s.TotalPageFile);
    AvailPageFile = Cap32(s.AvailPageFile);
    TotalVirtual = Cap32(s.TotalVirtual);
    AvailVirtual = Cap32(s.AvailVirtual);
    // Subtracted before capping. With both figures above 32 bits and 1 GiB between them, this
    // gives 1073741824, while the capped values would differ by 0.
    AlocatedMemory = Cap32(s.TotalVirtual - s.AvailVirtual);
    AvailMemory = AvailVirtual;
}

void TMemoryElement::Publish(TPublisher<TMemoryElement>& p) {
    p.Unit("MemoryStatus");
    // Publishes a getter without a setter, so the figures are read-only, and marks them as not
    // stored.
    auto ro = [&p](const char* name, std::uint32_t TMemoryElement::*field) {
        p.Prop(name, [field](TMemoryElement& m) { return m.*field; }).Stored(false);
    };
    ro("AlocatedMemory", &TMemoryElement::AlocatedMemory);
    ro("AvailMemory", &TMemoryElement::AvailMemory);
    ro("MemoryLoad", &TMemoryElement::MemoryLoad);
    ro("TotalPhys", &TMemoryElement::TotalPhys);
    ro("AvailPhys", &TMemoryElement::AvailPhys);
    ro("TotalPageFile", &TMemoryElement::TotalPageFile);
    ro("AvailPageFile", &TMemoryElement::AvailPageFile);
    ro("TotalVirtual", &TMemoryElement::TotalVirtual);
    ro("AvailVirtual", &TMemoryElement::AvailVirtual);
}

// TIniFileTool -----------------------------------------------------------------------------------

void TIniFileTool::SetFileName(const std::string& name) {
    fileName_ = name;
    // A bare name that is not found as given is also looked for in the Windows directory. A name
    // with a slash or backslash is taken as it stands. If neither file exists, the given name is
    // kept.
    if (!os::FileExists(name) && name.find_first_of("\\/") == std::string::npos) {
        const std::string inWindows = os::WindowsDirectory() + "\\" + name;
        if (os::FileExists(inWindows)) fileName_ = inWindows;
    }
}

std::string TIniFileTool::GetValue() {
    // A missing file gives an empty string, not DefaultValue; the default applies to reading from
    // an existing file.
    if (!os::FileExists(fileName_)) return {};
    return os::TIniFile(fileName_).ReadString(Section, Ident, DefaultValue);
}

void TIniFileTool::SetValue(const std::string& value) {
    // A value for a missing file is dropped silently, so this does not create one.
    if (!os::FileExists(fileName_)) return;
    os::TIniFile(fileName_).WriteString(Section, Ident, value);
}

TStringListElement* TIniFileTool::GetPreSetStringListElement() const {
    return As<TStringListElement>(ElementOfReference(preset_));
}

void TIniFileTool::SetPreSetStringListElement(TStringListElement* list) { preset_ = RefOf(list); }

// Fills the preset list if there is one, else a new list that is handed to the caller. Each read
// without a preset makes another list. A missing file or an empty section gives nil and leaves the
// preset untouched.
TStringListElement* TIniFileTool::GetIdentsElement() {
    if (!os::FileExists(fileName_)) return nullptr;
    os::TIniFile ini(fileName_);
    const auto names = ini.ReadSection(Section);
    if (names.empty()) return nullptr;
    TStringListElement* list = GetPreSetStringListElement();
    if (!list) list = new TStringListElement();
    for (const auto& n : names) list->SetNextName(n);
    // Runs over the whole list, not just the names added above. Items that a preset list already
    // held are read again too and get an empty value if the section does not have them.
    for (int i = 0; i < list->GetCount(); ++i) list->SetValue(i, ini.ReadString(Section, list->GetItemName(i), ""));
    return list;
}

TStringListElement* TIniFileTool::GetValuesElement() {
    if (!os::FileExists(fileName_)) return nullptr;
    const auto lines = os::TIniFile(fileName_).ReadSectionValues(Section);
    if (lines.empty()) return nullptr;
    TStringListElement* list = GetPreSetStringListElement();
    if (!list) list = new TStringListElement();
    for (const auto& line : lines) {
        // Splits at the first '=', so a value may contain further ones. A line without '=' is kept
        // as a name.
        auto eq = line.find('=');
        if (eq != std::string::npos)
            list->AddNameValue(line.substr(0, eq), line.substr(eq + 1));
        else
            list->SetNextName(line);
    }
    return list;
}

void TIniFileTool::SetValuesElement(TStringListElement* list) {
    if (!list) return;
    os::TIniFile ini(fileName_);
    // Writes item by item and removes nothing, so keys of the section that are not in the list are
    // left alone. Existence of the file is not tested first, unlike in SetValue.
    for (int i = 0; i < list->GetCount(); ++i) ini.WriteString(Section, list->GetItemName(i), list->GetValue(i));
}

void TIniFileTool::Publish(TPublisher<TIniFileTool>& p) {
    p.Unit("IniFileTool");
    p.Prop("FileName", &TIniFileTool::GetFileName, &TIniFileTool::SetFileName);
    p.Prop("Section", &TIniFileTool::Section);
    p.Prop("Ident", &TIniFileTool::Ident);
    p.Prop("DefaultValue", &TIniFileTool::DefaultValue);
    p.Prop("Value", &TIniFileTool::GetValue, &TIniFileTool::SetValue).Stored(false);
    p.Prop("IdentsElement", &TIniFileTool::GetIdentsElement).Stored(false);
    p.Prop("ValuesElement", &TIniFileTool::GetValuesElement, &TIniFileTool::SetValuesElement).Stored(false);
    p.Prop("PreSetStringListElement", &TIniFileTool::GetPreSetStringListElement,
           &TIniFileTool::SetPreSetStringListElement)
        .Stored(false);
}

// TLesniStringListElement ------------------------------------------------------------------------

TStringListElement* TLesniStringListElement::GetStringListElement() const {
    return As<TStringListElement>(ElementOfReference(list_));
}

void TLesniStringListElement::SetStringListElement(TStringListElement* list) {
    list_ = RefOf(list);
    // The list also becomes a child, and the index test keeps it from being added twice when it is
    // set again. Setting nil clears the reference and removes no child.
    if (list && IndexOf(list) < 0) SetNextElement(list);
}

bool TLesniStringListElement::GetAktualniJeVSeznamu() {
    TStringListElement* list = GetStringListElement();
    return list && list->FindItem(AktualniPolozka) != nullptr;
}

bool TLesniStringListElement::GetAktualniJeVSeznamuAMaAno() {
    // Changes the published property itself, so AktualniPolozka reads in upper case after this
    // call. The comparison with the items' upper-case names depends on it.
    AktualniPolozka = rtl::UpperCase(AktualniPolozka);
    TStringListElement* list = GetStringListElement();
    if (!list) return false;
    // Goes through all items, so with duplicate names one that has "ANO" is enough. The value is
    // compared exactly: "ano" does not count.
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemUpperName(i) == AktualniPolozka && list->GetValue(i) == "ANO") return true;
    return false;
}

void TLesniStringListElement::Publish(TPublisher<TLesniStringListElement>& p) {
    p.Unit("LesniStringList");
    p.Prop("StringListElement", &TLesniStringListElement::GetStringListElement,
           &TLesniStringListElement::SetStringListElement);
    p.Prop("AktualniPolozka", &TLesniStringListElement::AktualniPolozka);
    p.Prop("AktualniJeVSeznamu", &TLesniStringListElement::GetAktualniJeVSeznamu).Stored(false);
    p.Prop("AktualniJeVSeznamuAMaAno", &TLesniStringListElement::GetAktualniJeVSeznamuAMaAno).Stored(false);
}

void NactiSekciIni(TLesniStringListElement*& element, const std::string& fileName, const std::string& sectionName) {
    // The caller gets a new element in either case and must expect it to be without a list.
    // Whatever the pointer held before is overwritten, not freed.
    element = new TLesniStringListElement();
    auto tool = std::make_unique<TIniFileTool>();
    tool->SetFileName(fileName);
    tool->Section = sectionName;
    // No preset is set on this tool, so the list is a new one and can outlive the tool.
    TStringListElement* list = tool->GetValuesElement();
    tool.reset();
    // Nil covers a missing file, a missing section and a section without lines.
    if (!list) {
        ui::ShowMessage("Chybí soubor \"" + fileName + "\" nebo v něm sekce \"" + sectionName + "\".");
        return;
    }
    element->SetStringListElement(list);
}

// Summing recursors ------------------------------------------------------------------------------

void TSumaPodleProperty::Process(TElement* element) {
    // The walk meets elements of many classes; those without the property add nothing.
    if (!element->HasProperty(PropertaStr)) return;
    Suma += rtl::StrToFloat(element->GetPropertyText(PropertaStr));
}

void TSumRetezecPodleProperty::Process(TElement* element) {
    if (!element->HasProperty(PropertaStr)) return;
    const std::string v = element->GetPropertyText(PropertaStr);
    // The first value is taken without a separator in front of it.
    if (Retezec.empty()) {
        Retezec = v;
        return;
    }
    // Separators on both ends make the search match whole values. With "," as the separator and
    // "10,20" collected, the value "1" is looked for as ",1," in ",10,20,"; it is not found and is
    // added, while a second "20" is left out.
    const std::string all = Oddelovac + Retezec + Oddelovac;
    if (all.find(Oddelovac + v + Oddelovac) == std::string::npos) Retezec += Oddelovac + v;
}

void RegisterSmallToolClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    // The recursor classes, and through them the tool classes, are registered before the ones
    // below.
    RegisterRecursorClasses();
    RegisterElementClass<TGroupper>();
    RegisterElementClass<TPropsAndClass>();
    RegisterElementClass<TTimeElement>();
    RegisterElementClass<TMemoryElement>();
    RegisterElementClass<TIniFileTool>();
    RegisterElementClass<TLesniStringListElement>();
}
