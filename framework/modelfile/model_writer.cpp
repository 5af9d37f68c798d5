/*
 * Saves a graph of elements as numbered records in which one element refers to another by its file
 * index. Process is the centre: it assigns the next index, writes a class entry the first time a
 * class appears, then the record head, the properties and the list of child indices. The base
 * class decides what is written and in which order, while TStreamSaver turns each step into tagged
 * values. An index can be referred to only once it is in written_, so children must pass through
 * Process before their parent. An element known only through a property is nested inside the
 * record that mentions it. TSaver shares the walk but leaves the content of a record to the
 * element's own WriteData.
 */
#include "framework/modelfile/model_writer.h"

#include <algorithm>

#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Ends the progress report and forgets this save's bookkeeping whatever way the save ends.
template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F f) : f_(std::move(f)) {}
    // Runs during stack unwinding too, so the callable must not throw: an exception leaving a
    // destructor ends the program.
    ~TScopeExit() { f_(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F f_;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Everything reachable from Root through child lists, without recursion.
void CollectGraph(TElement* root, std::unordered_set<const TElement*>& out) {
    // The explicit stack keeps deep graphs from exhausting the call stack. The insert into out
    // doubles as the visited check, so shared children and cycles are expanded once.
    std::vector<TElement*> stack{root};
    while (!stack.empty()) {
        TElement* e = stack.back();
        stack.pop_back();
        if (!e || !out.insert(e).second) continue;
        auto* entity = As<TEntity>(e);
        if (!entity || entity->IsEmpty()) continue;
        // Pushed last to first, so that the first child is popped first.
        for (int i = entity->GetCount() - 1; i >= 0; --i) stack.push_back(entity->GetElement(i));
    }
}

}  // namespace

// TQuiraSaver ------------------------------------------------------------------------------------

void TQuiraSaver::Publish(TPublisher<TQuiraSaver>& p) {
    p.Prop("FileName", &TQuiraSaver::FileName);
    p.Prop("NoGandalf", &TQuiraSaver::NoGandalf);
}

TQuiraSaver* TQuiraSaver::Create(const std::string& fileName, TClass cls) {
    TElement* e = CreateElement(cls ? cls : ClassOf<TSave>());
    auto* saver = As<TQuiraSaver>(e);
    // A class that is not a saver yields nullptr, and the object made for it is freed here, so
    // callers have to test the result.
    if (!saver) {
        delete e;
        return nullptr;
    }
    saver->FileName = fileName;
    return saver;
}

bool TQuiraSaver::GoInside(TElement* element) { return As<TEntity>(element) != nullptr && !written_.count(element); }

int TQuiraSaver::FileIndexOf(const TElement* element) const {
    auto it = written_.find(element);
    return it == written_.end() ? -1 : it->second;
}

void TQuiraSaver::DoIt() {
    TElement* input = GetInput();
    if (!input) return;
    // An input that is not an entity keeps 500, which is not above the threshold below, so no
    // progress report is started for it.
    int expected = 500;
    if (auto* entity = As<TEntity>(input)) expected = entity->GetWholeCount();
    TScopeExit done([this] {
        ProgressEnd();
        written_.clear();
        graph_.clear();
        inPlace_.clear();
        placing_ = nullptr;
        current_ = nullptr;
    });
    if (expected > 500)
        ProgressStart("Ukládání modelu do souboru " + FileName + " -celkem " + std::to_string(expected) + " Elementů",
                      0, expected);
    // Must precede the walk: it empties the class table and rebuilds graph_, which
    // WriteElementValue consults to tell a late element from one outside the child lists.
    ResetClassList();
    counter_ = 0;
    WriteHeader();
    TRecursor::DoIt();
    if (!NoGandalf) {
        // Processed after the walk, so it takes the highest top-level index. It lives in this
        // block only, so its address leaves written_ before the object is gone.
        TYouShallNotPass terminator;
        Process(&terminator);
        written_.erase(&terminator);
    }
}

void TQuiraSaver::ResetClassList() {
    written_.clear();
    graph_.clear();
    inPlace_.clear();
    placing_ = nullptr;
    classes_.clear();
    classIndex_.clear();
    lastClass_ = -1;
    CollectGraph(GetInput(), graph_);
}

void TQuiraSaver::Process(TElement* element) {
    // An element written in place is met again among its own descendants: its record is due
    // after theirs, so only at the call that places it.
    if (written_.count(element) || (element != placing_ && inPlace_.count(element))) return;
    // The number is taken before the properties are written, so an element nested in a property
    // gets a higher one: if this element is 7, the first one written in place inside it is 8.
    // Registering it at once also lets a property that points back to this element find its index.
    const int index = counter_++;
    written_.emplace(element, index);
    element->ID = index;
    if (counter_ % 500 == 0) {
        ProgressPosition(counter_);
        ProgressText("Uloženo " + std::to_string(counter_) + " elementů");
        ui::ProcessMessages();
    }
    current_ = element;
    // The class entry has to stand before the first record that uses its id.
    if (!LookUpClass()) WriteClassEntry(classes_[static_cast<std::size_t>(lastClass_)]);
    WriteRecordHead();
    UlozProperty();
    // WriteChildren reads current_, so whatever UlozProperty nests must have put current_ back by
    // now.
    WriteChildren(!element->IsEmpty());
}

bool TQuiraSaver::LookUpClass() {
    TClass cls = current_->ClassType();
    // Runs of elements of one class are answered here without a map lookup.
    if (lastClass_ >= 0 && classes_[static_cast<std::size_t>(lastClass_)].cls == cls) return true;
    auto it = classIndex_.find(cls);
    if (it != classIndex_.end()) {
        lastClass_ = it->second;
        return true;
    }
    TQuiraClasses* registry = ClassRegistry();
    if (!registry || !registry->FindClassEntry(cls->Name())) {
        PostFileWarning(this, cls->Name() + " - Unknown class !");
        RegisterElementClass(cls);
    }
    // The id equals the position in classes_, so lastClass_ serves both as index and as the number
    // stored in the file.
    lastClass_ = static_cast<int>(classes_.size());
    classes_.push_back({cls, lastClass_});
    classIndex_.emplace(cls, lastClass_);
    return false;
}

void TQuiraSaver::UlozProperty() {
    TElement& e = *current_;
    const auto& props = e.ClassType()->Properties();
    for (std::size_t i = 0; i < props.size(); ++i) {
        const TPropInfo* p = props[i];
        // The position in Properties() identifies the value in the file. Skipped properties still
        // use up their number, which matches the class entry, where all of them are listed.
        currentProp_ = static_cast<int>(i);
        if (!p->HasReader() || !p->HasWriter() || !p->IsStoredOn(e)) continue;
        const TPropInfo& s = p->StoredForm();
        switch (p->Kind()) {
            case tkInteger:
            case tkEnumeration:
            case tkSet:
                WriteOrdinalValue(static_cast<std::int32_t>(s.GetOrd(e)));
                break;
            case tkChar:
                WriteCharValue(static_cast<std::uint8_t>(s.GetOrd(e)));
                break;
            case tkFloat:
                WriteFloatValue(s.GetFloat(e));
                break;
            case tkString:
            case tkLString:
                WriteStringValue(s.GetStr(e));
                break;
            case tkClass: {
                TPersistent* obj = nullptr;
                try {
                    obj = p->GetObj(e);
                } catch (...) {
                    // A getter that throws is stored as -1, the same form as an empty reference,
                    // and the save goes on.
                    WriteOrdinalValue(-1);
                    break;
                }
                // An object that is not an element leaves nothing in the record.
                if (auto* element = As<TElement>(obj)) WriteElementValue(element);
                break;
            }
            default:
                break;
        }
    }
}

// TStreamSaver ----------------------------------------------------------------------------------

void TStreamSaver::DoIt() {
    if (!GetInput()) return;
    writer_ = std::make_unique<modelfile::TTaggedWriter>(FileName, 4096);
    try {
        TQuiraSaver::DoIt();
        // Closes the list that WriteHeader opened. Close must then be called explicitly, because
        // the writer's destructor does not flush its buffer.
        writer_->WriteListEnd();
        writer_->Close();
    } catch (...) {
        // The file keeps what was written so far.
        try {
            // A second failure here is swallowed so that the rethrow below reports the first one.
            writer_->Close();
        } catch (...) {
        }
        writer_.reset();
        throw;
    }
    writer_.reset();
}

void TStreamSaver::WriteHeader() {
    // The signature goes out as four bare bytes; everything after it carries a tag.
    writer_->WriteRaw("QRM0");
    writer_->WriteString("TAMBORA");
    writer_->WriteString("1.01 BETA");
    writer_->WriteString(Comment.empty() ? "No comment" : Comment);
    writer_->WriteListBegin();
}

void TStreamSaver::WriteClassEntry(const ClassEntry& entry) {
    const std::string& cls = entry.cls->Name();
    // Records start with a class id, which is 0 or more, so -1 marks a class entry in the same
    // list.
    writer_->WriteInteger(-1);
    writer_->WriteString(cls);
    writer_->WriteInteger(entry.id);
    writer_->WriteListBegin();
    for (const TPropInfo* p : entry.cls->Properties()) {
        writer_->WriteString(p->Name());
        writer_->WriteInteger(p->Kind());
        // Name and kind are already written at this point; the skip concerns only the warnings, so
        // property numbers stay aligned.
        if (!p->IsStoredOn(*current_)) continue;
        if (!p->HasReader() || !p->HasWriter())
            PostFileWarning(this, cls + " property " + Quoted(p->Name()) + " is Read or Write Only!");
        if (p->Kind() == tkClass && !(p->PropClass() && p->PropClass()->InheritsFrom(ClassOf<TElement>())))
            PostFileWarning(this, cls + " property " + Quoted(p->Name()) + " is not Element!");
    }
    writer_->WriteListEnd();
}

void TStreamSaver::WriteRecordHead() {
    writer_->WriteInteger(classes_[static_cast<std::size_t>(lastClass_)].id);
    writer_->WriteInteger(FileIndexOf(current_));
}

void TStreamSaver::UlozProperty() {
    writer_->WriteListBegin();
    TQuiraSaver::UlozProperty();
    writer_->WriteListEnd();
}

void TStreamSaver::WriteChildren(bool hasChildren) {
    if (!hasChildren) {
        writer_->WriteInteger(0);
        return;
    }
    writer_->WriteInteger(1);
    writer_->WriteListBegin();
    if (auto* entity = As<TEntity>(current_)) {
        const int count = entity->GetCount();
        for (int i = 0; i < count; ++i) {
            TElement* child = entity->GetElement(i);
            const int index = child ? FileIndexOf(child) : -1;
            // A null child is stored as -1 silently, while a child without a record gets -1 and a
            // warning. The slot is kept either way, so positions in the list match the entity.
            if (child && index < 0) PostFileWarning(this, child->GetName() + ": " + std::to_string(index) + "\r");
            writer_->WriteInteger(index);
        }
    }
    writer_->WriteListEnd();
}

void TStreamSaver::WriteOrdinalValue(std::int32_t value) {
    // Zero is left out together with its property number, so an absent number stands for zero.
    // Floats and strings below follow the same rule with 0 and the empty string; characters are
    // written even when their code is 0.
    if (value == 0) return;
    writer_->WriteInteger(currentProp_);
    writer_->WriteInteger(value);
}

void TStreamSaver::WriteCharValue(std::uint8_t code) {
    writer_->WriteInteger(currentProp_);
    writer_->WriteChar(code);
}

void TStreamSaver::WriteFloatValue(double value) {
    // Negative zero compares equal to 0 and is left out too, while NaN does not and is written.
    if (value == 0) return;
    writer_->WriteInteger(currentProp_);
    writer_->WriteFloat(value);
}

void TStreamSaver::WriteStringValue(const std::string& value) {
    if (value.empty()) return;
    writer_->WriteInteger(currentProp_);
    writer_->WriteString(value);
}

void TStreamSaver::WriteElementValue(TElement* element) {
    writer_->WriteInteger(currentProp_);
    const int index = FileIndexOf(element);
    if (index >= 0) {
        writer_->WriteInteger(index);
        return;
    }
    if (graph_.count(element) || inPlace_.count(element)) {
        // Its record comes later (or it is being written around this one): the reader could
        // only resolve an index already read, so the reference is left empty, with a warning.
        const TPropInfo* p = current_->ClassType()->PropAt(currentProp_);
        PostFileWarning(this, current_->ClassName() + " property " + Quoted(p ? p->Name() : std::string()) +
                                  " refers to an element not written yet!");
        writer_->WriteInteger(-1);
        return;
    }
    // Reached through properties only: written in place, anew at every reference.
    const std::int32_t savedId = element->ID;
    TElement* savedCurrent = current_;
    const int savedProp = currentProp_;
    // Three forms follow a property number: an index of 0 or more, -1 for an empty reference, and
    // -2 with a nested list. The descendants' records come first in that list and the element's
    // own record last.
    writer_->WriteInteger(-2);
    writer_->WriteListBegin();
    inPlace_.insert(element);
    if (GoInside(element)) WalkInside(element);
    const TElement* savedPlacing = placing_;
    // placing_ is set only after the walk, so a descendant that leads back to this element cannot
    // write its record early.
    placing_ = element;
    Process(element);
    placing_ = savedPlacing;
    inPlace_.erase(element);
    writer_->WriteListEnd();
    // Only the element itself is forgotten; descendants written on the way keep their indices and
    // can be referred to later.
    written_.erase(element);
    element->ID = savedId;
    // The nested Process calls moved both fields. lastClass_ needs no restoring, since the outer
    // record head is already written and the next Process looks its class up again.
    current_ = savedCurrent;
    currentProp_ = savedProp;
}

// TSaver ------------------------------------------------------------------------------------------

void TSaver::DoIt() {
    if (!GetInput()) return;
    // The tool's name is used as the path, and creating the writer truncates an existing file.
    writer_ = std::make_unique<modelfile::TTaggedWriter>(GetName(), 64000);
    TScopeExit done([this] {
        written_.clear();
        writer_.reset();
    });
    writer_->WriteRaw("TPF0");
    writer_->WriteListBegin();
    counter_ = 0;
    written_.clear();
    TRecursor::DoIt();
    writer_->WriteListEnd();
    writer_->Close();
}

bool TSaver::GoInside(TElement* element) { return As<TEntity>(element) != nullptr && !written_.count(element); }

void TSaver::Process(TElement* element) {
    if (written_.count(element)) return;
    // The ID is set before WriteData runs, and it stays on the element after the save.
    element->ID = counter_;
    written_.emplace(element, counter_++);
    element->WriteData(*writer_);
}
