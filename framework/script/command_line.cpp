/*
 * Carries out script statements, each either an assignment or a lone operand. ExecuteStatement
 * splits Line, ParseOperand walks each side from the active element and leaves an object, a
 * variable or a text in Left and Right, and the outcome is then assigned or listed in Results.
 * Calls met during the walk run built-in operations, script functions or tool objects made for
 * that one call. Variables and functions live in child entities that included scripts and called
 * functions share with their caller. Elements are remembered by reference number and looked up
 * again at each use, because a statement can free what an earlier step found.
 */
#include "framework/script/command_line.h"

#include <memory>
#include <vector>

#include "framework/core/properties.h"
#include "framework/core/super_list.h"
#include "framework/expr/expression_creator.h"
#include "framework/registry/class_registry.h"
#include "framework/script/run_state.h"
#include "framework/util/app_paths.h"
#include "framework/util/text_utils.h"
#include "framework/world/world.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

using script_detail::ElementOf;
using script_detail::IsSelfOrOwner;
using script_detail::RefOf;

namespace {

const TCharSet kQuotes("\"'");
const TCharSet kOperandDelims("\"'().,:");
// The opening bracket is a delimiter too, so an unquoted call nested in an argument ends the
// argument loop in Call, which then throws because the list did not end with a closing bracket.
const TCharSet kArgumentDelims("(),");
// Call accepts only a dot or the end of the text after a closing bracket. The other characters are
// listed so that they are noticed and rejected.
const TCharSet kAfterCallDelims("\"'(),.");

// "Objekt na pozici " + P + " " + what.
[[noreturn]] void NotKind(int pos, const char* what) {
    throw rtl::Exception("Objekt na pozici " + rtl::IntToStr(pos) + " " + what);
}

std::string SyntaxError(int pos, const std::string& expected) {
    return "Syntaktická chyba - na pozici " + rtl::IntToStr(pos) + " očekávám " + expected;
}

// Names of a listing: commas and blanks separate, double quotes group.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ',' || c == ' ')) {
            if (any || c == ',') names.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) names.push_back(cur);
    return names;
}

}  // namespace

// TSortedEntity -----------------------------------------------------------------------------------

int TSortedEntity::SearchName(const std::string& name, int& insertPos) {
    insertPos = -1;
    const int count = GetCount();
    if (count == 0) return -1;
    auto cmp = [&](int index) {
        TElement* e = GetElement(index);
        return rtl::AnsiCompareText(name, e ? e->GetName() : std::string());
    };
    const int last = count - 1;
    int c = cmp(last);
    if (c > 0) return -1;
    if (c == 0) return last;
    if (count == 1) {
        insertPos = 0;
        return -1;
    }
    c = cmp(0);
    if (c < 0) {
        insertPos = 0;
        return -1;
    }
    if (c == 0) {
        insertPos = 1;
        return 0;
    }
    // From here the name lies strictly between the elements at low and high, so high is the place
    // to insert once they are neighbours. Looking for E in B, D, F: low 0 and high 2 give mid 1, E
    // is after D, low becomes 1, and the loop stops with insertPos 2.
    int low = 0, high = last;
    while (low < high) {
        insertPos = high;
        if (high - low < 2) break;
        const int mid = low + (high - low) / 2;
        c = cmp(mid);
        if (c == 0) {
            insertPos = mid + 1;
            return mid;
        }
        if (c < 0)
            high = mid;
        else
            low = mid;
    }
    return -1;
}

// The element needs its final name before it comes here, since the name decides its place.
// Renaming it later would break the order that SearchName relies on. Duplicates are accepted and
// go behind the match that the search found.
void TSortedEntity::SetNextElement(TElement* element) {
    if (!element) return;
    int insertPos = -1;
    SearchName(element->GetName(), insertPos);
    if (insertPos < 0)
        TOwnerEntity::SetNextElement(element);
    else
        InsertElement(insertPos, element);
    element->ID = NextID++;
}

TElement* TSortedEntity::FindElementByName(const std::string& name) {
    int insertPos = -1;
    const int found = SearchName(name, insertPos);
    return found >= 0 ? GetElement(found) : nullptr;
}

// TElementVar, TPropertyInfo ----------------------------------------------------------------------

TTypeElement* TElementVar::Clone() {
    auto* copy = new TElementVar();
    copy->SetName(GetName());
    copy->aClassName = aClassName;
    copy->VarClass = VarClass;
    copy->SetAsPointer(GetAsPointer());
    return copy;
}

// Only reference numbers are kept, so the result has to be tested for null at each use, even if it
// was set a moment ago.
TElement* TPropertyInfo::Element() const { return ElementOf(element_); }
void TPropertyInfo::SetElement(TElement* e) { element_ = RefOf(e); }
TTypeElement* TPropertyInfo::Variable() const { return As<TTypeElement>(ElementOf(variable_)); }
void TPropertyInfo::SetVariable(TTypeElement* v) { variable_ = RefOf(v); }

void TPropertyInfo::Clear() {
    element_ = variable_ = 0;
    IsList = IsLiteral = IsVariable = false;
    Text.clear();
}

// TCommandLine: object and properties ------------------------------------------------------------

TCommandLine::TCommandLine() { SetActiveElement(World()); }

TCommandLine::~TCommandLine() {
    // Only elements made by the script operation CREATE are listed here. One that has since been
    // given an owner belongs to that owner, one already freed no longer resolves, and one that
    // holds a running interpreter has to outlive this object.
    for (std::int32_t ref : created_)
        if (TElement* e = ElementOf(ref); e && e->HasNoOwner() && !script_detail::HoldsRunningInterpreter(e)) delete e;
}

// The input also becomes the active element, so the paths of a called script start at the object
// it was called on. A null input leaves the active element as it was.
void TCommandLine::SetInput(TElement* e) {
    TTool::SetInput(e);
    if (e) SetActiveElement(e);
}

// These are property names registered in Publish, so a rename there has to be repeated here.
std::string TCommandLine::ParamName(int index) {
    if (index == 0) return "FileName";
    if (index == 1) return "ActualDirectory";
    return {};
}

TElement* TCommandLine::GetActiveElement() const { return ElementOf(active_); }
void TCommandLine::SetActiveElement(TElement* e) { active_ = RefOf(e); }

void TCommandLine::SetActualDirectory(const std::string& dir) {
    actualDirectory_ = dir;
    if (dir.empty()) return;
    // A backslash or a colon marks a Windows path, anything else is ended with a forward slash:
    // "C:\data" becomes "C:\data\" and "data/in" becomes "data/in/". An empty directory stays
    // empty and does not turn into the root.
    const bool windows = dir.find('\\') != std::string::npos || dir.find(':') != std::string::npos;
    if (windows)
        IncludeTrailingBackslash(actualDirectory_);
    else if (dir.back() != '/')
        actualDirectory_ += '/';
}

// Lines loaded from the former file are dropped, so they cannot be run under the new name.
void TCommandLine::SetFileName(const std::string& name) {
    fileName_ = name;
    Line.clear();
    Lines.clear();
}

namespace {
// The entity kept in Slot as a child named Name, made on first use.
template <class T>
TOwnerEntity* ChildEntity(TEntity* self, std::int32_t& slot, const char* name) {
    // The remembered entity counts only while it is still a child of Self. If it was freed or
    // removed, a fresh one is made and the slot is pointed at it, so the getters built on this do
    // not return null.
    if (auto* e = As<TOwnerEntity>(ElementOf(slot)); e && self->IndexOf(e) >= 0) return e;
    auto* e = new T();
    e->SetName(name);
    self->SetNextElement(e);
    slot = RefOf(e);
    return e;
}

// Slot := Entity as a child of Self, releasing the previous one.
void ReplaceChild(TEntity* self, std::int32_t& slot, TOwnerEntity* entity) {
    TElement* current = ElementOf(slot);
    // An entity that is no longer a child must not be handed over as the one to replace.
    if (current && self->IndexOf(current) < 0) current = nullptr;
    self->ReplaceElement(current, entity);
    slot = RefOf(entity);
}

}  // namespace

// Variables and functions are found by name and so are kept sorted. Local variables keep the order
// of their declaration, because PassArguments matches arguments to them by index.
TOwnerEntity* TCommandLine::GetVars() { return ChildEntity<TSortedEntity>(this, vars_, "VAR:"); }
TOwnerEntity* TCommandLine::GetLocalVars() { return ChildEntity<TOwnerEntity>(this, localVars_, "LOCVAR:"); }
TOwnerEntity* TCommandLine::GetFunctions() { return ChildEntity<TSortedEntity>(this, functions_, "FUNC:"); }
TOwnerEntity* TCommandLine::GetFlowInfos() { return ChildEntity<TOwnerEntity>(this, flowInfos_, "Flow_Infos"); }
TOwnerEntity* TCommandLine::GetIterationCopies() { return ChildEntity<TOwnerEntity>(this, iterationCopies_, "ICopies"); }

// An entity that holds this interpreter would become its own owner.
void TCommandLine::SetVars(TOwnerEntity* vars) {
    if (vars && IsSelfOrOwner(this, vars)) return;
    ReplaceChild(this, vars_, vars);
}

void TCommandLine::SetFunctions(TOwnerEntity* functions) {
    if (functions && IsSelfOrOwner(this, functions)) return;
    ReplaceChild(this, functions_, functions);
}

// The callee receives the very same entities, not copies, so a variable or function it adds is
// seen by the caller as well. Going through the getters creates them first if this interpreter has
// none yet.
void TCommandLine::ShareWith(TCommandLine* callee) {
    ReplaceChild(callee, callee->vars_, GetVars());
    ReplaceChild(callee, callee->functions_, GetFunctions());
}

TTypeElement* TCommandLine::GetActualVar() const { return As<TTypeElement>(ElementOf(actualVar_)); }
void TCommandLine::SetActualVar(TTypeElement* v) { actualVar_ = RefOf(v); }
TCommandLine* TCommandLine::GetActualFunction() const { return As<TCommandLine>(ElementOf(actualFunction_)); }
void TCommandLine::SetActualFunction(TCommandLine* f) { actualFunction_ = RefOf(f); }

// A list operand leaves one entry for each child in Results, and only the first is given here.
std::string TCommandLine::GetResultText() const { return Results.empty() ? std::string() : Results.front(); }

std::string TCommandLine::PositionText() const {
    return "\r\n" + fileName_ + " ř.č." + rtl::IntToStr(LineIndex) + "\r\n" + Line;
}

// With ByDDE set no window opens: the text is added to Results with its code, for example "ERROR
// 5: " and the message. Otherwise the code is not shown.
void TCommandLine::ReportError(const std::string& text, int code) {
    if (ByDDE)
        Results.push_back("ERROR " + rtl::IntToStr(code) + ": " + text);
    else
        ui::ShowMessage(text);
}

TElement* TCommandLine::CreateToolByClassName(const std::string& className, const std::string& name) {
    TClass cls = ClassRegistry() ? ClassRegistry()->FindClass(className) : nullptr;
    if (!cls) {
        ui::ShowMessage("Neregistrovaná třída " + className + PositionText());
        return nullptr;
    }
    TElement* e = CreateElement(cls);
    if (e) e->SetName(name);
    return e;
}

// Variables -------------------------------------------------------------------------------------

TType TCommandLine::TypeCodeOf(const std::string& typeName, TClass& declaredClass) {
    declaredClass = nullptr;
    const std::string t = rtl::AnsiUpperCase(typeName);
    if (t.empty()) return _Other;
    if (t == "BOOLEAN") return _Boolean;
    if (t == "CHAR") return _Char;
    if (t == "FLOAT") return _Float;
    if (t == "STRING") return _String;
    if (t == "INTEGER") return _Integer;
    if (t[0] == 'T' && ClassRegistry()) {
        declaredClass = ClassRegistry()->FindClass(typeName);
        if (declaredClass) return _Pointer;
    }
    return _Other;
}

void TCommandLine::VytvorPromennou(const std::string& name, TType type, TClass declaredClass) {
    TTypeElement* v = nullptr;
    switch (type) {
        case _Boolean: v = new TBooleanElement(); break;
        case _Char: v = new TCharElement(); break;
        case _Float: v = new TFloatElement(); break;
        case _String: v = new TStringElement(); break;
        case _Integer: v = new TIntegerElement(); break;
        case _Pointer: {
            auto* ev = new TElementVar();
            ev->VarClass = declaredClass;
            v = ev;
            break;
        }
        default: return;
    }
    // The name is set before the variable is stored because Vars is sorted by it, and in upper
    // case because FindVariable searches for that form.
    v->SetName(rtl::AnsiUpperCase(name));
    if (LocVar)
        GetLocalVars()->SetNextElement(v);
    else
        GetVars()->SetNextElement(v);
    SetActualVar(v);
}

// Locals are searched first and only while LocVar is set, so they hide variables of the same name
// in Vars. A hit becomes the actual variable, which callers read straight afterwards; a miss
// leaves the former one in place.
bool TCommandLine::FindVariable(const std::string& name) {
    const std::string upper = rtl::AnsiUpperCase(name);
    TTypeElement* found = nullptr;
    if (LocVar) found = As<TTypeElement>(GetLocalVars()->FindElementByName(upper));
    if (!found) found = As<TTypeElement>(GetVars()->FindElementByName(upper));
    if (!found) return false;
    SetActualVar(found);
    return true;
}

// Statements ------------------------------------------------------------------------------------

void TCommandLine::ExecuteStatement() {
    AssignActive = false;
    Results.clear();
    Left.Clear();
    Right.Clear();
    std::string left, right;
    const bool assign = SplitNameValueQuoted(Line, left, right, kQuotes);
    left = rtl::TrimSpacesAndNuls(left);
    right = rtl::TrimSpacesAndNuls(right);
    // This name is caught before parsing, since ParseOperand would resolve it to the element that
    // is active now instead of treating it as the target.
    if (rtl::AnsiUpperCase(left) == "ACTIVEELEMENT") {
        AssignActive = true;
        if (!assign) {
            ReportError("Chyba .. nastavení aktivního elementu: " + Line, 3);
            return;
        }
    } else {
        ParseOperand(left, Left);
    }
    if (!assign) {
        ListOperandValues(Left);
        return;
    }
    ParseOperand(right, Right);
    if (AssignActive)
        AssignActiveElement();
    else
        AssignValue();
}

void TCommandLine::AssignActiveElement() {
    if (Right.IsList) {
        ReportError("Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT nahraďte názvem property): " + Line, 4);
        return;
    }
    TElement* base = Right.Element();
    TElement* active = nullptr;
    // An empty text means the path ended on an object, which is taken as it is, even if it is
    // null. Otherwise the last name is tried as an object property of the base and then as the
    // name of a child.
    if (Right.Text.empty()) {
        active = base;
    } else if (base) {
        active = As<TElement>(GetObjectPropertyByName(base, Right.Text));
        if (!active)
            if (auto* entity = As<TEntity>(base)) active = entity->FindElementByName(Right.Text);
    }
    if (!active && !Right.Text.empty()) {
        ReportError("Chyba .. Nemohu nalézt objekt " + Right.Text, 5);
        return;
    }
    SetActiveElement(active);
}

void TCommandLine::AssignValue() {
    TTypeElement* rightVar = Right.IsVariable ? Right.Variable() : nullptr;
    // An object on the right is handed over as an object. Everything else is first turned into
    // text, before the left side is touched.
    const bool isElement = (rightVar && rightVar->GetTyp() == _Pointer) || Right.IsBarePath();
    std::unique_ptr<TStringListElement> listCopy;
    std::string value;
    if (!isElement) {
        ListOperandValues(Right);
        if (Right.IsList) {
            listCopy = std::make_unique<TStringListElement>();
            listCopy->Simple = true;
            for (const std::string& line : Results) listCopy->SetNextName(line);
        }
        // For a list this is its first line, so assigning a list to a variable stores that line
        // alone.
        value = GetResultText();
    }
    if (Left.IsList) {
        auto* entity = As<TEntity>(Left.Element());
        if (!entity) {
            ReportError("Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : " + Line, 7);
            return;
        }
        // Setting a property of a child can change or free the entity itself, so its reference and
        // its count are checked again before each step.
        const std::int32_t entityRef = RefOf(entity);
        for (int i = 0; ElementOf(entityRef) && i < entity->GetCount(); ++i)
            AssignTo(entity->GetElement(i), listCopy.get(), isElement, value);
    } else if (Left.IsVariable) {
        TTypeElement* var = Left.Variable();
        if (!var) return;
        if (isElement) {
            if (var->GetTyp() == _Pointer)
                var->SetAsPointer(Right.Element());
            else
                ReportError("Proměnná na levé straně není element: " + Line, 8);
        } else {
            // Text that the variable's type cannot take, such as letters for a number, is reported
            // with the statement and does not end the script.
            try {
                var->SetAsString(value);
            } catch (...) {
                ReportError("Chyba .. výsledek na pravé straně výrazu: " + Line, 8);
            }
        }
    } else if (!Left.Element() || Left.Text.empty()) {
        ReportError("Chyba .. Chybný objekt nebo properta na levé straně výrazu : " + Line, 9);
    } else {
        AssignTo(Left.Element(), listCopy.get(), isElement, value);
    }
    // The list belongs to whoever took it; nobody did when it still has no owner.
    if (listCopy && !listCopy->HasNoOwner()) (void)listCopy.release();
}

// Left.Text names the property to set. A list on the left brings each child through here with the
// same right side, and empty places among the children are skipped.
void TCommandLine::AssignTo(TElement* target, TElement* listCopy, bool isElement, const std::string& value) {
    if (!target) return;
    if (Right.IsList)
        SetObjectPropertyByName(target, Left.Text, listCopy ? static_cast<TPersistent*>(listCopy) : nullptr);
    else if (isElement)
        SetObjectPropertyByName(target, Left.Text, Right.Element());
    else
        target->SetPropertyText(Left.Text, value);
}

// Operands ---------------------------------------------------------------------------------------

void TCommandLine::ParseOperand(const std::string& text, TPropertyInfo& info) {
    info.Clear();
    info.SetElement(GetActiveElement());
    if (rtl::Length(text) > 1 && text[0] == '{') {
        ExpressionOperand(text, info);
        return;
    }
    int pos = 1;
    bool first = true, done = false;
    // The walk also ends when a step leaves no element, for instance after FREE, and the rest of
    // the text is then not read.
    while (!done && info.Element()) {
        TTokenScan s = NextTokenTrim(text, kOperandDelims, pos);
        switch (s.Delimiter) {
            case '"':
                info.Text = NextToken(text, TCharSet("\""), s.NextPos).Token;
                info.IsLiteral = true;
                done = true;
                break;
            case '\'':
                info.Text = NextTokenTrim(text, TCharSet("'"), s.NextPos).Token;
                info.IsLiteral = true;
                done = true;
                break;
            case '(':
                pos = Call(s.Token, text, s.NextPos - 1, info, done);
                first = false;
                break;
            case '.':
                PathStep(s.Token, first, info);
                first = false;
                pos = s.NextPos;
                break;
            case ':':
                Declaration(s.Token, text, s.NextPos, info);
                done = true;
                break;
            case ')':
            case ',':
                first = false;
                pos = s.NextPos;
                break;
            default:
                LastSegment(s.Token, first, info);
                done = true;
                break;
        }
    }
}

// Only a first segment can be a root name or a variable; later ones are taken as property names.
// For a pointer variable both sides are kept: the variable, so that it can be assigned, and the
// element it points to.
void TCommandLine::LastSegment(const std::string& token, bool first, TPropertyInfo& info) {
    const std::string upper = rtl::AnsiUpperCase(token);
    if (upper == "VAR") return;
    if (first && upper == "WORLD") {
        info.SetElement(World());
    } else if (first && upper == "ACTIVEELEMENT") {
        info.SetElement(GetActiveElement());
    } else if (first && FindVariable(token)) {
        TTypeElement* var = GetActualVar();
        info.IsVariable = true;
        info.SetVariable(var);
        if (var->GetTyp() == _Pointer) info.SetElement(var->GetAsPointer());
    } else {
        info.Text = token;
    }
}

void TCommandLine::PathStep(const std::string& segment, bool first, TPropertyInfo& info) {
    const std::string upper = rtl::AnsiUpperCase(segment);
    // The element stays on the parent and only the flag is set, so in World.ELEMENT.Name the text
    // becomes Name and is read from each child of World.
    if (upper == "ELEMENT") {
        info.IsList = true;
        return;
    }
    if (first) {
        if (upper == "WORLD") return info.SetElement(World());
        if (upper == "ACTIVEELEMENT") return info.SetElement(GetActiveElement());
        if (upper == "SELF") return info.SetElement(this);
        if (FindVariable(segment)) {
            TTypeElement* var = GetActualVar();
            // A variable that is not a pointer is itself the element, so the next segment is
            // looked up on the variable.
            info.SetElement(var->GetTyp() == _Pointer ? var->GetAsPointer() : var);
            return;
        }
    }
    // ParseOperand calls this only while there is an element, so e is not null. The segment is
    // tried as an object property, then as a property whose text is a reference number, and last
    // as the name of a child.
    TElement* e = info.Element();
    TElement* next = As<TElement>(GetObjectPropertyByName(e, segment));
    if (!next) {
        const int ref = StrToIntVal(e->GetPropertyText(segment));
        if (ref != 0) next = As<TElement>(ObjectOfReferenceNumber(ref));
    }
    if (!next)
        if (auto* entity = As<TEntity>(e)) next = entity->FindElementByName(segment);
    if (!next) throw rtl::Exception("Nemohu nalézt element " + segment);
    info.SetElement(next);
}

void TCommandLine::Declaration(const std::string& name, const std::string& text, int pos, TPropertyInfo& info) {
    const std::string typeText = NextTokenTrim(text, TCharSet(";"), pos).Token;
    TClass cls = nullptr;
    const TType type = TypeCodeOf(typeText, cls);
    if (type == _Other) throw rtl::Exception("Chybná definice proměnné- Neznámý typ: " + typeText);
    // Declaring a name again with the same type reuses the variable and its value, so a
    // declaration can be run repeatedly. With LocVar set this also holds for a name found in Vars.
    // Either branch leaves the variable as the actual one, which is read below.
    if (FindVariable(name)) {
        if (GetActualVar()->GetTyp() != type)
            throw rtl::Exception("Chybná definice proměnné redeklarace jiného typu: " + typeText);
    } else {
        VytvorPromennou(name, type, cls);
    }
    TTypeElement* var = GetActualVar();
    info.IsVariable = true;
    info.SetVariable(var);
    if (var && var->GetTyp() == _Pointer) info.SetElement(var->GetAsPointer());
}

void TCommandLine::ExpressionOperand(const std::string& text, TPropertyInfo& info) {
    const auto close = text.find('}');
    // For "{1+2}" the closing brace is at index 4, so three characters from index 1 are taken.
    // Without a closing brace the rest of the text is the expression.
    const std::string expression = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    // This value stays if no operator tree comes out or the tree has no result.
    info.Text = "0";
    info.IsLiteral = true;
    TExpressionCreator creator;
    creator.SetLocalVars(GetLocalVars());
    creator.SetVars(GetVars());
    creator.Command = expression;
    creator.DoIt();
    std::unique_ptr<TOperator> tree(As<TOperator>(creator.GetOutput()));
    // The tree now belongs to the unique_ptr, so the creator has to let go of it or both would own
    // it.
    creator.SetOutput(nullptr);
    if (!tree) return;
    tree->SetContextItem(0, GetActiveElement());
    tree->DoIt();
    // The text is copied before ReleaseOutput is called and before the tree is destroyed.
    if (TTypeElement* result = tree->Value()) info.Text = result->GetAsString();
    tree->ReleaseOutput();
}

std::string TCommandLine::OperandText(TPropertyInfo& info) {
    if (info.IsVariable) {
        TTypeElement* var = info.Variable();
        return var ? var->GetAsString() : std::string();
    }
    if (info.IsLiteral) return info.Text;
    TElement* e = info.Element();
    if (!e) return {};
    std::string name = info.Text;
    // A leading $ asks for the property text alone. Without it, an empty property of an entity
    // makes the name count as that of a child, and the child's reference number is returned, a
    // form that PathStep can resolve back to an object.
    const bool plain = !name.empty() && name[0] == '$';
    if (plain) name.erase(0, 1);
    std::string text = e->GetPropertyText(name);
    if (text.empty() && !plain)
        if (auto* entity = As<TEntity>(e)) return rtl::IntToStr(RefOf(entity->FindElementByName(info.Text)));
    return text;
}

void TCommandLine::ListOperandValues(TPropertyInfo& info) {
    Results.clear();
    if (!info.IsList) {
        Results.push_back(OperandText(info));
        return;
    }
    auto* entity = As<TEntity>(info.Element());
    if (!entity) return;
    // Several names joined by | give one line per child with the values separated by blanks: for
    // Name|Width a child called Box with width 10 gives "Box 10".
    const bool several = info.Text.find('|') != std::string::npos;
    std::vector<std::string> names;
    if (several) {
        std::string commas = info.Text;
        for (char& c : commas)
            if (c == '|') c = ',';
        names = SplitNames(commas);
    }
    for (int i = 0; i < entity->GetCount(); ++i) {
        TElement* child = entity->GetElement(i);
        if (!child) continue;
        if (!several) {
            Results.push_back(child->GetPropertyText(info.Text));
            continue;
        }
        std::string line;
        for (std::size_t k = 0; k < names.size(); ++k) line += (k ? " " : "") + child->GetPropertyText(names[k]);
        Results.push_back(line);
    }
}

// Calls -----------------------------------------------------------------------------------------

int TCommandLine::Call(const std::string& name, const std::string& text, int parenPos, TPropertyInfo& info, bool& done) {
    Arguments.clear();
    int pos = parenPos + 1;
    char delimiter = '\0';
    do {
        std::string arg = NextTokenQuoted(text, kArgumentDelims, pos, delimiter, kQuotes);
        // Empty arguments are dropped, so F(a,,b) has two arguments and b is the second.
        // PassArguments depends on this when it looks at the first character of each.
        if (!arg.empty()) Arguments.push_back(arg);
    } while (delimiter == ',');
    const int endPos = pos - 1;
    RunOperation(name, parenPos, info);
    if (delimiter != ')') throw rtl::Exception(SyntaxError(endPos, " \")\""));
    TTokenScan after = NextToken(text, kAfterCallDelims, pos);
    if (after.Delimiter == '\0') {
        done = true;
        return after.NextPos;
    }
    if (after.Delimiter != '.') throw rtl::Exception(SyntaxError(after.NextPos - 1, "\".\" nebo nic"));
    // Parsing goes on behind the dot with the element the operation left in info, as in
    // FindElementByName(Box).Width.
    return after.NextPos;
}

void TCommandLine::RunOperation(const std::string& name, int parenPos, TPropertyInfo& info) {
    const std::vector<std::string> args = Arguments;
    const std::string a1 = args.empty() ? std::string() : args[0];
    // The name defaults to the class as written, so Create(TBox) makes an element named TBox.
    const std::string a2 = args.size() > 1 ? args[1] : a1;
    std::string className = a1;
    EnsureTPrefix(className);
    TElement* e = info.Element();
    auto entity = [&]() {
        auto* x = As<TEntity>(e);
        if (!x) NotKind(parenPos, "není Entita");
        return x;
    };
    // Operation names ignore case and are tested before script functions and tools, so a function
    // with one of these names cannot be reached by a call.
    const std::string n = rtl::AnsiUpperCase(name);
    if (n == "CLOSE") {
        PostMessageTo(2, World() ? World()->GetMainTool() : nullptr, nullptr);
    } else if (n == "FREE") {
        FreeOperand(e);
        // The operand must not keep a reference to the freed element.
        info.SetElement(nullptr);
    } else if (n == "FREEALL") {
        TEntity* x = entity();
        if (x == World() || script_detail::HoldsRunningInterpreter(x))
            throw rtl::Exception("Objekt nelze uvolnit: " + x->GetName());
        x->FreeAll();
    } else if (n == "DOIT") {
        auto* tool = As<TTool>(e);
        if (!tool) NotKind(parenPos, "není Tool");
        tool->NoProgress = NoProgress;
        // The guard has to exist before DoIt and last until it returns, so that it spans the whole
        // nested run.
        script_detail::TNestingGuard level(tool->GetName());
        tool->DoIt();
    } else if (n == "FINDELEMENTBYNAME") {
        info.SetElement(entity()->FindElementByName(a1));
    } else if (n == "FINDELEMENTBYCLASS") {
        TEntity* x = entity();
        info.SetElement(x->FindElementByClass(ClassRegistry()->GetClass(className)));
    } else if (n == "CREATE") {
        ClassRegistry()->GetClass(className);
        TElement* made = CreateToolByClassName(className, a2);
        // Nobody owns the new element yet. Listing it here lets the destructor free it if the
        // script never gives it an owner.
        if (made) created_.push_back(RefOf(made));
        info.SetElement(made);
    } else if (n == "CREATEELEMENT") {
        ClassRegistry()->GetClass(className);
        entity()->NewElement(className, a2);
    } else if (n == "CREATETOOL") {
        ClassRegistry()->GetClass(className);
        auto* technology = As<TTechnology>(e);
        if (!technology) NotKind(parenPos, "není Technology");
        technology->NewTool(className, a2);
    } else if (n == "CALL") {
        RunScriptFile(ExpandPath(a1), false);
    } else if (n == "INCLUDE") {
        // Unlike CALL, which takes the file name as written, INCLUDE parses its argument as an
        // operand, so the name can come from a variable or a property. It also shares variables
        // and functions with the included script.
        TPropertyInfo file;
        ParseOperand(a1, file);
        RunScriptFile(ExpandPath(OperandText(file)), true);
    } else {
        CallFunctionOrTool(name, info);
    }
}

// The world, the registry, a running interpreter (or what holds one) and an element with more
// than one owner are refused: freeing them would leave the run or other holders dangling.
void TCommandLine::FreeOperand(TElement* e) {
    if (!e) return;
    // The last test covers a single owner that reads as null: there would be nobody to free the
    // element through.
    const bool refused = e == World() || e == ClassRegistry() || script_detail::HoldsRunningInterpreter(e) ||
                         e->GetOwnersCount() > 1 || (e->GetOwnersCount() == 1 && !e->GetOwner(0));
    if (refused) throw rtl::Exception("Objekt nelze uvolnit: " + e->GetName());
    if (TEntity* owner = e->GetOwnersCount() == 1 ? e->GetOwner(0) : nullptr)
        owner->FreeElement(e);
    else
        delete e;
}

// The file runs in an interpreter of its own, which is destroyed even if the run throws. It starts
// from this active element, but a change it makes to its own active element does not come back
// here.
void TCommandLine::RunScriptFile(const std::string& fileName, bool share) {
    script_detail::TNestingGuard level(fileName);
    auto callee = std::make_unique<TCommandLine>();
    callee->SetFileName(fileName);
    callee->SetActiveElement(GetActiveElement());
    if (share) ShareWith(callee.get());
    callee->DoIt();
}

namespace {
// Undoes what a call gave its callee, whatever way the call ends.
struct TCallCleanup {
    std::int32_t functionRef = 0, instanceRef = 0, vars = 0, functions = 0;
    // Each reference stays zero until its step is done, so an exception halfway undoes only what
    // has happened. Objects freed during the call no longer resolve and are skipped.
    ~TCallCleanup() {
        // The caller's entities leave the function again, or the two would own each other.
        if (auto* callee = As<TCommandLine>(ElementOf(instanceRef)))
            for (std::int32_t ref : {vars, functions})
                if (TElement* shared = ElementOf(ref); shared && callee->IndexOf(shared) >= 0)
                    callee->SetElementToRemove(shared);
        if (auto* f = As<TCommandLine>(ElementOf(functionRef))) f->LeaveIteration();
    }
};
}  // namespace

void TCommandLine::CallFunctionOrTool(const std::string& name, TPropertyInfo& info) {
    TElement* e = info.Element();
    if (FindFunction(name)) {
        TCommandLine* function = GetActualFunction();
        script_detail::TNestingGuard level(function->GetName());
        TCallCleanup cleanup;
        function->EnterIteration();
        cleanup.functionRef = RefOf(function);
        // EnterIteration has to come first, because the copy fetched here is the one that carries
        // this call. The function found by name only manages the copies.
        TCommandLine* callee = function->GetLastIterationCopy();
        cleanup.instanceRef = RefOf(callee);
        cleanup.vars = RefOf(GetVars());
        cleanup.functions = RefOf(GetFunctions());
        ShareWith(callee);
        callee->NoProgress = NoProgress;
        callee->SetInput(e);
        if (!callee->GetInput()) callee->SetInput(GetActiveElement());
        // The arguments are parsed by the caller, so their names refer to the caller's variables
        // and active element, although the callee already has its input.
        PassArguments(callee, Arguments, true);
        callee->DoIt();
        // A script function yields text only. Without an element the walk in ParseOperand ends, so
        // nothing written after the call is read.
        info.SetElement(nullptr);
        info.Text = callee->GetResultText();
        info.IsLiteral = true;
        return;
    }
    std::string className = rtl::AnsiUpperCase(name);
    EnsureTPrefix(className);
    TClass cls = ClassRegistry() ? ClassRegistry()->FindClass(className) : nullptr;
    // The name is tried as a tool class. The object serves this one call and is destroyed with the
    // pointer, also when it turns out not to be a tool and the exception is thrown.
    std::unique_ptr<TElement> made(cls ? CreateElement(cls) : nullptr);
    auto* tool = As<TTool>(made.get());
    if (!tool) throw rtl::Exception("chybná funkce: " + className);
    script_detail::TNestingGuard level(className);
    tool->NoProgress = NoProgress;
    tool->SetInput(e);
    if (!tool->GetInput()) tool->SetInput(GetActiveElement());
    PassArguments(tool, Arguments, false);
    tool->DoIt();
    info.SetElement(tool->GetOutput());
    if (auto* result = As<TResultTool>(tool)) {
        info.Text = result->Result;
        info.IsLiteral = true;
    }
}

// An argument like Caption:"Hi" sets the property Caption to Hi; the others go by position. Named
// arguments count as well, so in F(Caption:"Hi", x) the x is at index 1. With isFunction set the
// callee must be a TCommandLine, since it is cast without a check.
void TCommandLine::PassArguments(TTool* callee, const std::vector<std::string>& args, bool isFunction) {
    const std::int32_t calleeRef = RefOf(callee);
    for (int i = 0; i < static_cast<int>(args.size()); ++i) {
        // Setting a property or parameter can free the callee, so it is looked up again before
        // each argument.
        if (!ElementOf(calleeRef)) return;
        const std::string& arg = args[static_cast<std::size_t>(i)];
        std::string name, value;
        // A quoted argument is not split, so a colon inside it, as in "C:\data", stays part of the
        // value. A double colon, as in a::b, passes the whole argument on unparsed.
        if (arg[0] != '"' && arg[0] != '\'' && SplitAtChar(arg, ':', name, value)) {
            if (!value.empty() && value[0] == ':') {
                callee->SetPositionalParameter(i, arg);
            } else {
                TPropertyInfo v;
                ParseOperand(value, v);
                callee->SetPropertyText(name, OperandText(v));
            }
            continue;
        }
        TPropertyInfo v;
        ParseOperand(arg, v);
        // A path that ends on an object is passed as its reference number, because parameters
        // travel as text.
        const std::string text = v.IsBarePath() && v.Element() ? rtl::IntToStr(RefOf(v.Element())) : OperandText(v);
        if (!isFunction) {
            callee->SetPositionalParameter(i, text);
            continue;
        }
        // The first locals of a function are its parameters, in order of declaration, so they must
        // exist before the call. An argument without a matching local raises the exception.
        TOwnerEntity* locals = static_cast<TCommandLine*>(callee)->GetLocalVars();
        auto* local = i < locals->GetCount() ? As<TTypeElement>(locals->GetElement(i)) : nullptr;
        if (!local) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
        local->SetAsString(text);
    }
}

// Registration ------------------------------------------------------------------------------------

void TCommandLine::Publish(TPublisher<TCommandLine>& p) {
    p.Unit("CommandLine");
    p.Prop("Line", &TCommandLine::Line).Stored(false);
    p.Write("NextLine", &TCommandLine::SetNextLine).Stored(false);
    p.Prop("ActualDirectory", &TCommandLine::GetActualDirectory, &TCommandLine::SetActualDirectory);
    p.Prop("FileName", &TCommandLine::GetFileName, &TCommandLine::SetFileName);
    p.Prop("Vars", &TCommandLine::GetVars, &TCommandLine::SetVars).Stored(false);
    p.Prop("LocalVars", &TCommandLine::GetLocalVars).Stored(false);
    p.Prop("LocVar", &TCommandLine::LocVar);
    p.Prop("Functions", &TCommandLine::GetFunctions, &TCommandLine::SetFunctions).Stored(false);
    p.Prop("FlowInfos", &TCommandLine::GetFlowInfos).Stored(false);
    p.Prop("ActualVar", &TCommandLine::GetActualVar, &TCommandLine::SetActualVar).Stored(false);
    p.Prop("ActualFunction", &TCommandLine::GetActualFunction, &TCommandLine::SetActualFunction).Stored(false);
    p.Prop("LastFlowInfo", &TCommandLine::GetLastFlowInfo).Stored(false);
    p.Prop("ByDDE", &TCommandLine::ByDDE);
    p.Prop("SmartMode", &TCommandLine::SmartMode);
    p.Prop("Iteration", &TCommandLine::Iteration);
    p.Prop("IterationCopies", &TCommandLine::GetIterationCopies).Stored(false);
    p.Prop("LastIterationCopy", &TCommandLine::GetLastIterationCopy).Stored(false);
}

void RegisterCommandLineClasses() {
    // Repeated calls do nothing, so several places can ask for the registration without entering a
    // class twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass<TSortedEntity>();
    RegisterElementClass<TElementVar>();
    RegisterElementClass<TFlowInfo>();
    RegisterElementClass<TCommandLine>();
}
