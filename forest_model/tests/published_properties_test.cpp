// The published property lists of every class the common library registers, compared with a
// list checked in beside this test: a dropped, duplicated or moved line shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/database_class.h"
#include "code_tables/management_sets.h"
#include "data_sources/device_tool.h"
#include "data_sources/old_lhp160_reader.h"
#include "data_sources/source_list.h"
#include "data_sources/unit_list.h"
#include "data_sources/unit_map_blocks.h"
#include "forest_model/cursor_rules.h"
#include "forest_model/facade.h"
#include "forest_model/forest_classes.h"
#include "forest_model/forest_records.h"
#include "forest_model/lhc.h"
#include "forest_model/query_columns.h"
#include "framework/expr/selectors.h"
#include "framework/modelfile/model_reader.h"
#include "framework/models/models.h"
#include "framework/registry/class_registry.h"
#include "framework/tools/recursor.h"
#include "framework/tools/small_tools.h"
#include "framework/tools/tool.h"
#include "framework/values/type_elements.h"
#include "framework/world/world.h"

namespace fs = std::filesystem;

namespace {

// Both tests call this, so it must bear repeating within one process. It has to run before
// ClassesToList, which starts from what the registry holds.
void RegisterEverything() {
    RegisterCoreClasses();
    RegisterWorldClasses();
    RegisterRunTimeClasses();
    RegisterModelFileClasses();
    RegisterValueClasses();
    RegisterModelClasses();
    RegisterRecursorClasses();
    RegisterToolClasses();
    RegisterSmallToolClasses();
    RegisterSelectorClasses();
    RegisterDeviceToolClass();
    RegisterForestClasses();
    RegisterQueryColumnClasses();
    RegisterForestRecordClasses();
    RegisterCodeTableClasses();
    RegisterCodeListClasses();
    RegisterSourceListClasses();
    RegisterUnitListClasses();
    RegisterOldLhp160Classes();
    RegisterMapBlockClasses();
    RegisterCursorRuleClasses();
}

// The registered classes, their ancestors, the classes of their class-typed properties and the
// sets the forest elements make for themselves, by name.
std::set<std::string> ClassesToList(std::vector<TClass>& classes) {
    // Fixture classes other suites of this program register when they run in the same process.
    static const std::set<std::string> kFixtures{"TZkusebniPrvek", "TZkusebniMN", "TPadajiciPrvek", "TJenPrvek"};
    std::vector<TClass> todo;
    for (int i = 0; i < ClassRegistry()->GetCount(); ++i) {
        TClass c = static_cast<TQuiraClass*>(ClassRegistry()->GetElement(i))->Class();
        // The filter covers registry entries only. A fixture class would still be listed if
        // another class had it as an ancestor or as the class of a property.
        if (!kFixtures.count(c->Name())) todo.push_back(c);
    }
    for (TClass c : {ClassOf<TOddeleniMN>(), ClassOf<TDilecMN>(), ClassOf<TPorostMN>(), ClassOf<TPorostniSkupinaMN>(),
                     ClassOf<TBezlesiMN>(), ClassOf<TJinyPozemekMN>(), ClassOf<TOstatniMN>(), ClassOf<TEtazMN>(),
                     ClassOf<TPoskozeniMN>(), ClassOf<TKategorie1MN>(), ClassOf<TZvlStMN>(), ClassOf<TOrg_UrovenMN>(),
                     ClassOf<TNasobny_VlastnikMN>(), ClassOf<TNasobny_LongIntMN>(), ClassOf<TFPole>(),
                     ClassOf<TRadekPole>(), ClassOf<TOrg_Uroven>(), ClassOf<TCiselQuira>(), ClassOf<TOrgUrMN>(),
                     ClassOf<TOrgUr>(), ClassOf<TKodPlochaZASTMN>(), ClassOf<TKodPlochaZAST>(), ClassOf<TCisSCHUMN>(),
                     ClassOf<TCisSCHU>(), ClassOf<TTypRozhodnutiMN>(), ClassOf<TTypRozhodnuti>(),
                     ClassOf<TMZDHospSoubMN>(), ClassOf<TMZDHospSoub>(), ClassOf<TLHCPrezCele>(),
                     ClassOf<TMesicKurovceMN>(), ClassOf<TMesicKurovce>()})
        todo.push_back(c);
    std::set<std::string> names;
    // A work list that grows while it is emptied: each new class adds its parent and the classes
    // of its properties. The names already seen stop repeats and loops between classes that refer
    // to each other. A null entry, from a root class or a property without a class, is skipped.
    while (!todo.empty()) {
        TClass c = todo.back();
        todo.pop_back();
        if (!c || !names.insert(c->Name()).second) continue;
        classes.push_back(c);
        todo.push_back(c->Parent());
        for (const TPropInfo* p : c->Properties()) todo.push_back(p->PropClass());
    }
    return names;
}

const char* StoredText(const TPropInfo& p) {
    switch (p.StoredKind()) {
        case TStoredKind::Always:
            return "stored";
        case TStoredKind::Never:
            return "not-stored";
        case TStoredKind::Function:
            return "stored-if";
    }
    // Reached only if the kind holds none of the three values; the mark would then show up as a
    // difference in the list.
    return "?";
}

std::string PropertyLists() {
    std::vector<TClass> classes;
    ClassesToList(classes);
    // The walk visits classes in no useful order, so they are sorted by name. Properties are not
    // sorted: their published order is part of what is compared.
    std::sort(classes.begin(), classes.end(), [](TClass a, TClass b) { return a->Name() < b->Name(); });
    std::ostringstream out;
    for (TClass c : classes) {
        // A class line starts at the margin and its property lines are indented. The comparison
        // relies on this to tell which class a difference belongs to.
        out << c->Name() << " : " << (c->Parent() ? c->Parent()->Name() : "-") << "\n";
        for (const TPropInfo* p : c->Properties()) {
            out << "  " << p->Name() << " " << TypeKindName(p->Kind()) << " " << StoredText(*p) << " "
                << (p->HasReader() ? "R" : "-") << (p->HasWriter() ? "W" : "-");
            // The class, enumeration and default appear only where they exist, so gaining or
            // losing one changes the line.
            if (p->PropClass()) out << " " << p->PropClass()->Name();
            if (p->Enum()) out << " " << p->Enum()->Name();
            if (p->HasDefault()) out << " default " << p->Default();
            out << "\n";
        }
    }
    return out.str();
}

// The line feed at the end of the text adds no empty last line. Both files are handled in binary,
// so a carriage return would stay in its line and count as a difference.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PublishedProperties, EveryClassListsTheCheckedInProperties) {
    RegisterEverything();
    const std::string actual = PropertyLists();
    const fs::path out = fs::path(QUIRA_TEST_OUTPUT_DIR) / "published_properties.txt";
    fs::create_directories(out.parent_path());
    // The list is written before anything is compared, so a failing run leaves it complete on
    // disk. The unnamed stream closes at the end of this statement.
    std::ofstream(out, std::ios::binary) << actual;

    const fs::path expectedFile = fs::path(QUIRA_SOURCE_DIR) / "forest_model/tests/published_properties.txt";
    std::ifstream in(expectedFile, std::ios::binary);
    // Stops here when the checked-in list cannot be opened, rather than reporting its absence as a
    // difference in the first line.
    ASSERT_TRUE(in) << expectedFile;
    std::stringstream expected;
    expected << in.rdbuf();

    const std::vector<std::string> a = Lines(actual), e = Lines(expected.str());
    std::string cls;
    // Runs to the end of the longer list, with "<end>" standing in for the shorter one, so added
    // or missing lines at the tail are found too.
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<end>", y = i < e.size() ? e[i] : "<end>";
        if (!x.empty() && x[0] != ' ') cls = x;
        // Fatal on purpose: after one inserted or dropped line the rest are shifted, and reporting
        // each of them would bury the first.
        ASSERT_EQ(x, y) << "line " << i + 1 << " in " << cls << "; the whole list is in " << out;
    }
}

// Creatable classes without an envelope constructor: a model file would run their set-up.
std::vector<std::string> WithoutEnvelope(const std::vector<TClass>& classes) {
    std::vector<std::string> names;
    for (TClass c : classes)
        if (c->CanCreate() && !c->HasEnvelope()) names.push_back(c->Name());
    // Sorted so that the result does not depend on the order in which the classes were found.
    std::sort(names.begin(), names.end());
    return names;
}

// A creatable class that has only an ordinary constructor, which does set-up work by giving itself
// a name. It is never registered, so it does not enter the published list.
class TSeStavbou : public Derive<TSeStavbou, TOwnerEntity> {
public:
    TSeStavbou() { SetName("set up"); }
};

TEST(PublishedProperties, EveryCreatableClassHasAnEnvelopeConstructor) {
    RegisterEverything();
    std::vector<TClass> classes;
    ClassesToList(classes);
    std::string missing;
    for (const std::string& name : WithoutEnvelope(classes)) missing += " " + name;
    // The names are joined into one text so that a failure shows all the offending classes at
    // once.
    EXPECT_EQ(missing, "");
    // Shows that the check can find such a class; without this, an empty result above would prove
    // little.
    EXPECT_EQ(WithoutEnvelope({ClassOf<TSeStavbou>()}), std::vector<std::string>{"TSeStavbou"});
}

}  // namespace
