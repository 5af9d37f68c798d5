/*
 * Reads element graphs back from tagged binary files. TStreamLoader takes the whole file into
 * memory, chooses by the four-byte signature between the model format and a component stream, and
 * parses the model format; TQuiraLoader turns what is parsed into objects through BeginClassEntry,
 * MapStoredProperty, BeginElement, SetStoredProperty and AddChild. A class entry has to come
 * before the elements that use it, and an element's number is its position in list_, the shared
 * table that references and child lists resolve against. The table holds the elements until the
 * load succeeds and hands them over, or fails and frees them.
 */
#include "framework/modelfile/model_reader.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "framework/core/properties.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

namespace {

// A record that could not be read; its message names the file and the record.
class ERecordError : public EBadStream {
public:
    using EBadStream::EBadStream;
};

bool IsStringKind(int k) { return k == tkString || k == tkLString; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Frees elements read by a load that failed. Their child lists among themselves are undone
// first, so no element is freed through an owner and again on its own. An element may still
// free another it holds through a property (an owner begins its record before the elements
// written in place inside it), so each is looked up by its reference number, which dies with
// it, before it is freed; owners come first.
}  // namespace

void FreeReadElements(TQuickEntity& list) {
    std::vector<TElement*> read;
    for (int i = 0; i < list.GetCount(); ++i)
        if (TElement* e = list.GetElement(i)) read.push_back(e);
    // Emptied before anything is deleted, so the list holds no pointer to a freed element.
    list.ClearList();
    const std::unordered_set<TElement*> set(read.begin(), read.end());
    std::vector<std::int32_t> refs;
    refs.reserve(read.size());
    for (TElement* e : read) {
        refs.push_back(ReferenceNumberOf(e));
        // Goes from the back so that a removal does not shift the positions still to be visited;
        // the repeated count check covers a removal that shrinks the list by more than one.
        // Children that are not in the set stay with their owner.
        if (auto* entity = As<TEntity>(e))
            for (int i = entity->GetCount() - 1; i >= 0; --i)
                if (i < entity->GetCount() && set.count(entity->GetElement(i))) entity->RemoveElementAt(i);
    }
    // An element already freed through another one's property is no longer found by its number,
    // and deleting the resulting null does nothing.
    for (std::int32_t ref : refs) delete As<TElement>(ObjectOfReferenceNumber(ref));
}

namespace {

// Returns false when the file cannot be opened or its size cannot be found. An empty file succeeds
// with an empty vector, and the callers reject it by its signature.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

// TQuiraLoader ----------------------------------------------------------------------------------

void TQuiraLoader::Publish(TPublisher<TQuiraLoader>& p) {
    p.Prop("FileName", &TQuiraLoader::FileName);
    p.Prop("_Container", &TQuiraLoader::GetContainer).Stored(false);
    p.Write("ContainerEntity", &TQuiraLoader::SetContainerEntity).Stored(false);
}

TQuiraLoader::~TQuiraLoader() { DiscardElements(); }

// Without a class it makes a TLoad. A class that is not a loader gives null and the element made
// from it is deleted; otherwise the caller receives the new loader.
TQuiraLoader* TQuiraLoader::Create(const std::string& fileName, TClass cls) {
    TElement* e = CreateElement(cls ? cls : ClassOf<TLoad>());
    auto* loader = As<TQuiraLoader>(e);
    if (!loader) {
        delete e;
        return nullptr;
    }
    loader->FileName = fileName;
    return loader;
}

int TQuiraLoader::ElementCount() const { return list_ ? list_->GetCount() : 0; }

// Needs a load in progress and an index from 0 to ElementCount() - 1; the callers check numbers
// taken from the file first.
TElement* TQuiraLoader::ElementAt(int index) const { return list_->GetElement(index); }

namespace {
// A counter, not a flag, so that a load running inside another does not end the outer one's state
// when it finishes. TModelReading lowers it on exceptions too.
int modelReadingDepth = 0;
struct TModelReading {
    TModelReading() { ++modelReadingDepth; }
    ~TModelReading() { --modelReadingDepth; }
};
}  // namespace

// True inside TQuiraLoader::DoIt and TStreamLoader::LoadComponentStream, for whichever loader is
// running; a TLoader run directly does not raise it.
bool ModelReadingInProgress() { return modelReadingDepth > 0; }

// Fixes the order of a load; derived loaders supply the steps. PrepareLoad must come before the
// reading because it creates the element list and the class table, and handing over comes last
// because it gives up the list that the failure path frees.
void TQuiraLoader::DoIt() {
    TModelReading reading;
    BeginLoad();
    try {
        PrepareLoad();
        ReadHeader();
        AfterHeader();
        ReadRecords();
        // The result is the last top-level element. If that one is a TYouShallNotPass, it is
        // removed and the top-level element before it is used; when there is none, the load fails
        // as empty.
        TElement* output = lastTop_;
        if (output && As<TYouShallNotPass>(output)) {
            output = beforeLastTop_;
            delete lastTop_;  // leaves the element list by itself
            lastTop_ = nullptr;
        }
        if (!output) throw EBadStream(FileName + ": soubor neobsahuje žádný element");
        SetOutput(output);
        HandOverElements();
    } catch (...) {
        // Nothing of a failed load stays: the caller's graph is as it was.
        DiscardElements();
        currentClass_ = nullptr;
        current_ = nullptr;
        EndLoad();
        throw;
    }
    currentClass_ = nullptr;
    current_ = nullptr;
    EndLoad();
}

void TQuiraLoader::BeginLoad() {
    ProgressStart("Načítání modelu ze souboru " + FileName, 0, static_cast<int>(GetSourceSize()));
    ui::ProcessMessages();
}

void TQuiraLoader::EndLoad() { ProgressEnd(); }

// Resets everything a previous run left, so one loader can load repeatedly. A position of -1 means
// that no element has been started.
void TQuiraLoader::PrepareLoad() {
    DiscardElements();
    list_ = new TQuickEntity();
    NewClassList();
    currentClass_ = nullptr;
    current_ = nullptr;
    currentPos_ = -1;
    lastTop_ = nullptr;
    beforeLastTop_ = nullptr;
}

// Passes the elements to the container, if one is set, and lets go of them. With list_ null
// afterwards, a later DiscardElements or the destructor leaves the loaded graph alone.
void TQuiraLoader::HandOverElements() {
    if (!list_) return;
    if (container_) container_->SetAddAllFrom(list_);
    list_->ClearList();
    delete list_;
    list_ = nullptr;
}

void TQuiraLoader::DiscardElements() {
    if (!list_) return;
    FreeReadElements(*list_);
    delete list_;
    list_ = nullptr;
}

void TQuiraLoader::BeginClassEntry(const std::string& name) {
    // currentClass_ and the savedClass of ReadValue point into classes_ while nested record lists
    // may append more entries, so appending must leave existing entries at their addresses.
    ClassEntry& entry = classes_.emplace_back();
    currentClass_ = &entry;
    TQuiraClasses* registry = ClassRegistry();
    TQuiraClass* known = registry ? registry->FindClassEntry(name) : nullptr;
    if (known && known->Class()) {
        entry.cls = known->Class();
        entry.name = entry.cls->Name();
    } else {
        // An unknown class is read as a plain TOwnerEntity: its elements keep their numbers and
        // can still hold their children, so references elsewhere in the file stay right.
        PostFileWarning(this, name + " - Unknown class !");
        entry.cls = ClassOf<TOwnerEntity>();
        entry.name = name + " ?";
    }
}

// Decides once per class how a stored property is treated: taken as it is, converted to or from a
// string, or ignored. Elements of the class then reuse that decision.
void TQuiraLoader::MapStoredProperty(const std::string& name, TTypeKind kind) {
    ClassEntry& entry = *currentClass_;
    const std::string& cls = entry.name;
    // An entry is added even for a property that no longer exists, because records refer to
    // properties by their position in this list.
    StoredProperty& sp = entry.props.emplace_back();
    sp.name = name;
    // The kind in the file is kept apart from the present one, since it determines how the bytes
    // must be read.
    sp.lostTypeKind = kind;
    sp.mapped = entry.cls ? entry.cls->IndexOfProperty(name) : -1;
    if (sp.mapped < 0) {
        sp.lost = true;
        PostFileWarning(this, cls + " lost property: " + name);
        return;
    }
    sp.current = entry.cls->PropAt(sp.mapped);
    sp.name = sp.current->Name();
    const TTypeKind now = sp.current->Kind();
    bool compatible = true;
    if (now == kind || (IsStringKind(now) && IsStringKind(kind))) {
    } else if ((IsStringKind(kind) && !IsStringKind(now) && now != tkClass) ||
               (IsStringKind(now) && !IsStringKind(kind) && kind != tkClass)) {
        sp.mishmash = true;
        PostFileWarning(this, cls + " property " + Quoted(name) + " type conv.: " + TypeKindName(kind) + " to " +
                                  TypeKindName(now));
    } else {
        compatible = false;
        sp.mapped = -1;
        PostFileWarning(this, cls + " property " + Quoted(name) + " type error: " + std::to_string(kind));
    }
    // These checks only warn and leave the mapping alone; SetStoredProperty tests for a reader and
    // a writer again before it sets anything.
    if (compatible && sp.current->StoredKind() != TStoredKind::Never) {
        if (kind == tkClass && !(sp.current->PropClass() && sp.current->PropClass()->InheritsFrom(ClassOf<TElement>())))
            PostFileWarning(this, cls + " property " + Quoted(name) + " is not Element!");
        if (!sp.current->HasReader() || !sp.current->HasWriter())
            PostFileWarning(this, cls + " property " + Quoted(name) + " is Read or Write Only!");
    }
}

void TQuiraLoader::BeginElement(int classId) {
    if (classId < 0 || classId >= static_cast<int>(classes_.size()))
        throw EReadError("neznámé číslo třídy " + std::to_string(classId));
    ClassEntry& entry = classes_[static_cast<std::size_t>(classId)];
    TElement* element = CreateElement(entry.cls);
    if (!element) throw EReadError("element třídy " + entry.name + " nelze vytvořit");
    currentClass_ = &entry;
    current_ = element;
    // Listed before its properties are read. The element thus gets its number ahead of those
    // nested inside it, and it is freed with the rest if its record turns out to be unreadable.
    list_->SetNextElement(element);
    currentPos_ = list_->GetCount() - 1;
}

void TQuiraLoader::SetStoredProperty(int storedIndex, TTypeKind kind, const Value& value) {
    const StoredProperty& sp = currentClass_->props[static_cast<std::size_t>(storedIndex)];
    // Values of lost, incompatible or dropped properties end here; their bytes have already been
    // consumed.
    if (value.drop || !currentClass_->cls || sp.mapped < 0 || !sp.current) return;
    const TPropInfo* p = sp.current;
    const TPropInfo& s = p->StoredForm();
    const TTypeKind now = p->Kind();
    // Short and long strings are one kind to the reader.
    if (now != kind && !(IsStringKind(now) && IsStringKind(kind))) return;
    if (!p->HasReader() || !p->HasWriter()) return;
    // A setter that throws costs one property and a warning, and the load goes on.
    try {
        switch (now) {
            case tkInteger:
            case tkChar:
            case tkEnumeration:
            case tkSet:
                s.SetOrd(*current_, value.ord);
                break;
            case tkFloat:
                s.SetFloat(*current_, value.flt);
                break;
            case tkString:
            case tkLString:
                s.SetStr(*current_, value.str);
                break;
            case tkClass:
                p->SetObj(*current_, value.element);
                break;
            default:
                break;
        }
    } catch (...) {
        PostFileWarning(this, "Loader Property Set Error: " + currentClass_->name + " " + p->Name());
    }
}

// A number out of range, or a current element that cannot hold children, is passed over silently.
// For element 5 the accepted numbers are 0 to 4.
void TQuiraLoader::AddChild(int fileIndex) {
    auto* entity = As<TEntity>(current_);
    // Only elements read before this one: a child list can then never make an owner cycle.
    if (!entity || fileIndex < 0 || fileIndex >= currentPos_) return;
    entity->SetNextElement(ElementAt(fileIndex));
}

// TStreamLoader ---------------------------------------------------------------------------------

void TStreamLoader::DoIt() {
    if (FileName.empty()) throw EBadStreamName("Chybné jméno souboru : " + FileName + " !");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileName, ec)) throw EBadStream("Soubor " + FileName + " neexistuje!");
    // The reader points into source_, so it goes first. Swapping with an empty vector also
    // releases the memory, which clear() would keep, and the destructor does this when the load
    // throws as well.
    struct TSourceGuard {
        TStreamLoader& l;
        ~TSourceGuard() {
            l.reader_.reset();
            std::vector<std::uint8_t>().swap(l.source_);
        }
    } guard{*this};
    if (!ReadWholeFile(FileName, source_)) throw EBadStream("Soubor " + FileName + " nelze přečíst!");
    lastReported_ = 0;
    reader_ = std::make_unique<modelfile::TTaggedReader>(source_.data(), source_.size());
    // A file shorter than four bytes gives an empty signature and is refused as an unknown type,
    // with no read past its end.
    const std::string magic = source_.size() >= 4 ? std::string(source_.begin(), source_.begin() + 4) : std::string();
    if (magic == "TPF0") {
        // TLoader opens the file again by its name, so this copy is released before it starts.
        reader_.reset();
        std::vector<std::uint8_t>().swap(source_);
        LoadComponentStream();
        return;
    }
    if (magic != "QRM0") throw EBadStream(FileName + " ... neznámý typ souboru");
    // Steps over the signature checked above, so that ReadHeader begins at the first header
    // string.
    reader_->ReadRaw(4);
    try {
        TQuiraLoader::DoIt();
    } catch (const ERecordError&) {
        throw;
    } catch (const EReadError& e) {
        throw EBadStream(FileName + ": " + e.Message);
    }
}

void TStreamLoader::LoadComponentStream() {
    // Raised here because TLoader does not count itself as a model reading. If it stops on an
    // error, the output set below is whatever TLoader holds, without a newly read root.
    TModelReading reading;
    TLoader loader;
    loader.SetName(FileName);
    loader.DoIt();
    SetOutput(loader.GetOutput());
}

std::int64_t TStreamLoader::GetSourceSize() { return static_cast<std::int64_t>(source_.size()); }

void TStreamLoader::StepProgress() {
    // The position as a reader with a 4096-byte buffer would have moved the source.
    const std::size_t p = (reader_->Position() + 4095) / 4096 * 4096;
    // Multiples of both 4096 and 200 are multiples of 102400, so reports are at least that many
    // bytes apart. Positions are sampled after a record, and one that ends beyond such a block
    // skips its report.
    if (p > lastReported_ && p % 200 == 0) {
        lastReported_ = p;
        ProgressPosition(static_cast<int>(p));
        ProgressText(std::to_string(p) + " bytů z celkových " + std::to_string(source_.size()));
        ui::ProcessMessages();
    }
}

void TStreamLoader::ReadHeader() {
    // The three strings are not used, but they must be consumed for the record list to begin at
    // the right place.
    reader_->ReadString();
    reader_->ReadString();
    reader_->ReadString();
}

void TStreamLoader::ReadClassEntry() {
    const std::string name = reader_->ReadString();
    reader_->ReadInteger();
    // Has to precede the property list, as MapStoredProperty appends to the entry this call makes
    // current.
    BeginClassEntry(name);
    reader_->ReadListBegin();
    while (!reader_->EndOfList()) {
        const std::string prop = reader_->ReadString();
        const std::int32_t kind = reader_->ReadInteger();
        MapStoredProperty(prop, static_cast<TTypeKind>(kind));
    }
    reader_->ReadListEnd();
}

void TStreamLoader::ReadRecords() {
    depth_ = 0;
    ReadRecordList(0);
}

// Reads one list in which -1 introduces a class entry and another number is the class of an
// element that follows. It serves the top level and, through ReadValue, elements nested in
// properties; lastRecord_ returns the last element, or null for a list without one.
void TStreamLoader::ReadRecordList(int depth) {
    reader_->ReadListBegin();
    lastRecord_ = nullptr;
    // Kept locally because nested lists overwrite lastRecord_ while this one is still being read.
    TElement* last = nullptr;
    while (!reader_->EndOfList()) {
        const std::int32_t a = reader_->ReadInteger();
        if (a == -1) {
            ReadClassEntry();
        } else {
            // The count before the element is added equals the number it will get, so the message
            // is right even if creating it fails.
            const int index = ElementCount();
            TElement* record = nullptr;
            try {
                BeginElement(a);
                record = current_;
                reader_->ReadInteger();
                ReadProperties();
                ReadChildren();
            } catch (const ERecordError&) {
                throw;
            } catch (const std::exception& e) {
                throw ERecordError(FileName + ": element " + std::to_string(index) + " nelze přečíst: " + e.what());
            }
            last = record;
            if (depth == 0) {
                beforeLastTop_ = lastTop_;
                lastTop_ = record;
            }
        }
        StepProgress();
    }
    reader_->ReadListEnd();
    lastRecord_ = last;
}

// Reads by the kind in the file, even for a lost property, so the stream stays aligned, and
// converts when the property has changed kind. A stored integer 42 becomes the text "42" for a
// string property.
TQuiraLoader::Value TStreamLoader::ReadValue(const StoredProperty& sp) {
    Value v;
    const TTypeKind kind = sp.lostTypeKind;
    const TTypeKind now = sp.TypeKind();
    switch (kind) {
        case tkInteger:
        case tkEnumeration:
        case tkSet: {
            const std::int32_t n = reader_->ReadInteger();
            if (sp.mishmash)
                v.str = std::to_string(n);
            else
                v.ord = n;
            break;
        }
        case tkChar: {
            const std::uint8_t c = reader_->ReadChar();
            if (sp.mishmash)
                v.str = modelfile::Cp1250CharToUtf8(c);
            else
                v.ord = c;
            break;
        }
        case tkFloat: {
            const double x = reader_->ReadFloat();
            if (sp.mishmash)
                v.str = rtl::FloatToStr(x);
            else
                v.flt = x;
            break;
        }
        case tkString:
        case tkLString: {
            std::string s = reader_->ReadString();
            if (!sp.mishmash) {
                v.str = std::move(s);
            } else if (now == tkInteger || now == tkEnumeration || now == tkSet) {
                std::int32_t n = 0;
                // Text that is not a number becomes 0: "17" gives 17, "abc" gives 0.
                v.ord = rtl::TryStrToInt(s, n) ? n : 0;
            } else if (now == tkChar) {
                v.ord = s.empty() ? '-' : modelfile::Utf8CharToCp1250(s);
            } else if (now == tkFloat) {
                v.flt = props_detail::LenientFloat(s);
            } else {
                v.drop = true;
            }
            break;
        }
        case tkClass: {
            // -2 announces an element written in place, -1 is a null reference, and 0 or more is
            // the number of an element already begun, which may be the current one. Other numbers
            // give a warning and a null reference.
            const std::int32_t n = reader_->ReadInteger();
            if (n == -2) {
                // Files nest elements written in place a few levels deep; a deeper nesting is
                // damage and would only exhaust the stack.
                if (depth_ >= kMaxNesting) throw EReadError("příliš hluboké vnoření elementů");
                // The nested records replace all three. Without restoring them, the owner's
                // remaining properties would go to the nested element, and AddChild would check
                // against the wrong position.
                ClassEntry* savedClass = currentClass_;
                TElement* savedCurrent = current_;
                const int savedPos = currentPos_;
                ++depth_;
                try {
                    ReadRecordList(depth_);
                } catch (...) {
                    --depth_;
                    throw;
                }
                --depth_;
                // The value is the last element of the nested list; a list with class entries
                // alone is an error.
                TElement* e = lastRecord_;
                if (!e) throw EReadError("prázdný seznam elementu vlastnosti " + sp.name);
                e->ID = -1;
                currentClass_ = savedClass;
                current_ = savedCurrent;
                currentPos_ = savedPos;
                v.element = e;
            } else if (n >= 0 && n < ElementCount()) {
                v.element = ElementAt(n);
            } else if (n != -1) {
                PostFileWarning(this, "Loader Error: " + currentClass_->name + " ClassProperty " + sp.name);
            }
            break;
        }
        default:
            // The length of a value of unknown kind cannot be told, so reading cannot continue
            // behind it.
            throw EReadError("vlastnost " + sp.name + " druhu " + std::to_string(kind) + " nemá uloženou hodnotu");
    }
    return v;
}

void TStreamLoader::ReadProperties() {
    reader_->ReadListBegin();
    while (!reader_->EndOfList()) {
        const std::int32_t i = reader_->ReadInteger();
        if (i < 0 || i >= static_cast<int>(currentClass_->props.size()))
            throw EReadError("chybné číslo vlastnosti " + std::to_string(i));
        const StoredProperty& sp = currentClass_->props[static_cast<std::size_t>(i)];
        const Value v = ReadValue(sp);
        // After a conversion the value sits in the field of the present kind, so that kind is
        // passed on instead of the stored one.
        const TTypeKind kind = sp.mishmash ? sp.TypeKind() : sp.lostTypeKind;
        SetStoredProperty(i, kind, v);
    }
    reader_->ReadListEnd();
}

void TStreamLoader::ReadChildren() {
    const std::int32_t flag = reader_->ReadInteger();
    // Only the low byte counts, and when it is zero no list follows: a flag of 256 means no
    // children.
    if ((flag & 0xFF) == 0) return;
    reader_->ReadListBegin();
    while (!reader_->EndOfList()) AddChild(reader_->ReadInteger());
    reader_->ReadListEnd();
}

// TLoader ---------------------------------------------------------------------------------------

void TLoader::DoIt() {
    if (name_.empty()) throw EBadStreamName("Chybné jméno streamu : " + name_ + " !");
    std::vector<std::uint8_t> source;
    if (!ReadWholeFile(name_, source)) throw EBadStream("Soubor " + name_ + " neexistuje!");
    modelfile::TTaggedReader reader(source.data(), source.size());
    // Collects the finished elements and is given to each ReadData, which thus sees those read
    // before it.
    TQuickEntity table;
    if (reader.ReadRaw(4) != "TPF0") throw EReadError(name_ + ": chybný podpis proudu");
    reader.ReadListBegin();
    bool stopped = false;
    while (!stopped && !reader.EndOfList()) {
        std::string cls;
        try {
            cls = reader.ReadString();
            TElement* element = CreateElement(FindElementClass(cls));
            if (!element) {
                ui::ShowError("Neregistrovaný element: " + cls);
                stopped = true;
                break;
            }
            // Frees a half-read element when ReadData throws; it enters the table only once it is
            // complete.
            std::unique_ptr<TElement> guard(element);
            element->ReadData(reader, &table);
            table.SetNextElement(guard.release());
        } catch (const std::exception&) {
            ui::ShowError("Chyba při čtení elementu: " + cls);
            stopped = true;
        }
    }
    if (stopped) {
        // Nothing read stays behind a stopped load.
        FreeReadElements(table);
        return;
    }
    // The last element read is the result; an empty stream leaves the output untouched. The table
    // is then cleared so that it lets go of the elements.
    if (table.GetCount() > 0) SetOutput(table.GetElement(table.GetCount() - 1));
    table.ClearList();
}

void RegisterModelFileClasses() {
    // Repeated calls do nothing, so each entry point can call this without checking.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass<TSaver>();
    RegisterElementClass<TSave>();
    RegisterElementClass<TLoad>();
    RegisterElementClass<TLoader>();
}
