/*
 * Loads a model file with a loader that records each stored value before passing it on, then
 * prints the resulting graph as an indented tree. The recording happens in overridden loader
 * hooks, keyed by element, and the printer later reads those records together with the elements'
 * own child lists. Elements that the root does not reach are printed after it, then the warnings
 * caught during the load. The elements must outlive the printer, and a guard in DumpModelFile
 * frees them on each way out.
 */
#include "framework/modelfile/model_dump.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"
#include "platform/rtl/convert.h"

namespace {

// A loader that also notes every value it reads for an element, mapped or not.
class TDumpLoader : public Derive<TDumpLoader, TStreamLoader> {
public:
    // Either text or ref carries the value: a non-null ref is printed as an element and text is
    // then ignored.
    struct Stored {
        std::string name;
        std::string text;
        TElement* ref = nullptr;
        bool inPlace = false;
    };
    std::unordered_map<const TElement*, std::vector<Stored>> values;
    // The class name each element has in the file.
    std::unordered_map<const TElement*, std::string> classNames;

    // Every element read, in file order (not owned).
    TQuickEntity all;

protected:
    // The base method empties and deletes the container, so the pointers have to be copied out
    // before it runs.
    void HandOverElements() override {
        all.SetAddAllFrom(GetContainer());
        TStreamLoader::HandOverElements();
    }
    // The base call comes first because it sets current_ and currentClass_. For an unregistered
    // class the recorded name ends in " ?", as the reader marks it.
    void BeginElement(int classId) override {
        TStreamLoader::BeginElement(classId);
        classNames[current_] = currentClass_->name;
    }

    // Records before calling the base method, which returns early for lost or dropped values. The
    // kind is the one after conversion, so a stored integer 5 now loaded into a string property is
    // noted as "5" in quotes.
    void SetStoredProperty(int storedIndex, TTypeKind kind, const Value& value) override {
        const StoredProperty& sp = currentClass_->props[static_cast<std::size_t>(storedIndex)];
        Stored s;
        s.name = sp.name;
        switch (kind) {
            case tkInteger:
            case tkEnumeration:
            case tkSet:
                s.text = std::to_string(value.ord);
                break;
            case tkChar:
                s.text = "'" + modelfile::Cp1250CharToUtf8(static_cast<std::uint8_t>(value.ord)) + "'";
                break;
            case tkFloat: {
                // An explicit separator keeps the output the same whatever the default format
                // settings are: 0.25 is written with a dot.
                rtl::TFormatSettings dot;
                dot.DecimalSeparator = '.';
                s.text = rtl::FloatToStr(value.flt, dot);
                break;
            }
            case tkString:
            case tkLString:
                s.text = "\"" + value.str + "\"";
                break;
            case tkClass:
                // While element 4 is being read, an element nested in its property gets number 5
                // or higher and counts as in place; a reference to element 2 does not. currentPos_
                // is already back at the owner here.
                s.ref = value.element;
                // Elements written in place are read after the element that refers to them.
                s.inPlace = value.element && GetContainer()->IndexOf(value.element) > currentPos_;
                if (!value.element) s.text = "nil";
                break;
            default:
                break;
        }
        if (value.drop) s.text += " (dropped)";
        values[current_].push_back(std::move(s));
        TStreamLoader::SetStoredProperty(storedIndex, kind, value);
    }
};

// Expands each element once. printed_ holds those already shown, which is also what ends the
// recursion when references form a loop.
class TDumpPrinter {
public:
    TDumpPrinter(TDumpLoader& loader, TEntity& all, std::ostream& out) : loader_(loader), out_(out) {
        // The position in the list is the number by which the file itself refers to an element, so
        // the #n in a label can be matched with the file.
        for (int i = 0; i < all.GetCount(); ++i) index_.emplace(all.GetElement(i), i);
    }

    // Prints the label, then the stored values, then the children one level deeper. A second visit
    // gives the label with a note and goes no further.
    void Tree(TElement* e, int depth) {
        const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
        out_ << pad << Label(e);
        if (!printed_.insert(e).second) {
            out_ << " (shared, above)\n";
            return;
        }
        out_ << "\n";
        auto it = loader_.values.find(e);
        if (it != loader_.values.end())
            for (const auto& v : it->second) {
                out_ << pad << "  ." << v.name << " = ";
                // An in-place element is expanded under its property unless it has been printed
                // already; a later plain reference to it can also carry the inPlace mark and then
                // gets just an arrow.
                if (!v.ref) {
                    out_ << v.text << "\n";
                } else if (v.inPlace && !printed_.count(v.ref)) {
                    out_ << "in place:\n";
                    // Two levels deeper, because the property line already stands one level in: an
                    // owner at depth 1 has 2 spaces, its property 4 and the nested element 6.
                    Tree(v.ref, depth + 2);
                } else {
                    out_ << "-> " << Label(v.ref) << "\n";
                }
            }
        if (auto* entity = As<TEntity>(e))
            for (int i = 0; i < entity->GetCount(); ++i)
                if (TElement* child = entity->GetElement(i)) Tree(child, depth + 1);
    }

    bool Printed(TElement* e) const { return printed_.count(e) != 0; }

private:
    std::string Label(TElement* e) const {
        auto cls = loader_.classNames.find(e);
        // Elements from a component stream have no recorded class name and no index, so they show
        // their run-time class and "#?".
        std::string s = cls == loader_.classNames.end() ? e->ClassName() : cls->second;
        if (e->IsNameStored()) s += " \"" + e->GetName() + "\"";
        auto it = index_.find(e);
        s += it == index_.end() ? std::string(" #?") : " #" + std::to_string(it->second);
        return s;
    }

    TDumpLoader& loader_;
    std::ostream& out_;
    std::unordered_map<const TElement*, int> index_;
    std::unordered_set<const TElement*> printed_;
};

}  // namespace

int DumpModelFile(const std::string& fileName, std::ostream& out, std::ostream& err) {
    RegisterModelFileClasses();
    RegisterCoreClasses();
    // The warnings are printed with the tree, not echoed on their own.
    TWarningCapture warnings;
    TDumpLoader loader;
    loader.FileName = fileName;
    loader.NoProgress = true;
    // Declared after the loader, so it is destroyed first, while loader.all still exists. After a
    // failed load the list is empty, the reader having freed its elements itself.
    struct TFree {
        TQuickEntity& all;
        ~TFree() { FreeReadElements(all); }
    } freeAll{loader.all};
    TQuickEntity& all = loader.all;
    try {
        loader.DoIt();
    } catch (const std::exception& e) {
        for (const auto& w : warnings.Texts()) err << "warning: " << w << "\n";
        err << "qrmdump: " << e.what() << "\n";
        return 1;
    }
    TDumpPrinter printer(loader, all, out);
    TElement* root = loader.GetOutput();
    // A component stream comes from its own reader: only its root is known here.
    std::unique_ptr<TElement> streamRoot(all.IsEmpty() && root && root->HasNoOwner() ? root : nullptr);
    // Reached without an exception when a component stream stops on an error, which its reader
    // shows to the user instead of throwing.
    if (!root) {
        err << "qrmdump: " << fileName << ": no element read\n";
        return 1;
    }
    printer.Tree(root, 0);
    bool others = false;
    // Printing one leftover element also marks what hangs below it, so those are skipped when
    // their own turn comes.
    for (int i = 0; i < all.GetCount(); ++i) {
        TElement* e = all.GetElement(i);
        if (!e || printer.Printed(e)) continue;
        if (!others) out << "Elements outside the root:\n";
        others = true;
        printer.Tree(e, 1);
    }
    if (!warnings.Texts().empty()) {
        out << "Warnings:\n";
        for (std::string w : warnings.Texts()) {
            while (!w.empty() && (w.back() == '\r' || w.back() == '\n')) w.pop_back();
            out << "  " << w << "\n";
        }
    }
    return 0;
}
