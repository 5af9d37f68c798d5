#pragma once
// Writers of model files ("QRM0") and of the older component streams ("TPF0"). A caller
// creates one, sets Input to the root, calls DoIt and frees the tool.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/modelfile/file_warning.h"
#include "framework/modelfile/tagged_values.h"
#include "framework/tools/recursor.h"

// The walk and the record structure; the encoding is left to descendants.
class TQuiraSaver : public Derive<TQuiraSaver, TRecursor> {
public:
    using Derive::Derive;
    // A saver of class Cls (TSave or a descendant) for a file.
    static TQuiraSaver* Create(const std::string& fileName, TClass cls = nullptr);

    std::string FileName;
    bool NoGandalf = false;
    std::string Comment;

    void DoIt() override;
    std::string ParamName(int index) override { return "FileName"; }
    // Entities not written yet: the children of one written already are written too.
    bool GoInside(TElement* element) override;
    bool VisitAfter(TElement* element) override { return true; }
    void Process(TElement* element) override;

    static void Publish(TPublisher<TQuiraSaver>& p);

protected:
    struct ClassEntry {
        TClass cls;
        int id;
    };

    virtual void ResetClassList();
    virtual void WriteHeader() = 0;
    // True when the current element's class has its entry already.
    virtual bool LookUpClass();
    virtual void WriteClassEntry(const ClassEntry& entry) = 0;
    virtual void WriteRecordHead() = 0;
    virtual void UlozProperty();
    virtual void WriteChildren(bool hasChildren) = 0;
    virtual void WriteOrdinalValue(std::int32_t value) = 0;
    virtual void WriteCharValue(std::uint8_t code) = 0;
    virtual void WriteFloatValue(double value) = 0;
    virtual void WriteStringValue(const std::string& value) = 0;
    virtual void WriteElementValue(TElement* element) = 0;

    // The file index of an element written in this save, or -1.
    int FileIndexOf(const TElement* element) const;

    TElement* current_ = nullptr;
    int currentProp_ = 0;
    int counter_ = 0;
    int lastClass_ = -1;
    std::vector<ClassEntry> classes_;
    std::unordered_map<TClass, int> classIndex_;
    // This save's own numbering: nothing is taken from an element's ID.
    std::unordered_map<const TElement*, int> written_;
    // Everything reachable from Input through child lists.
    std::unordered_set<const TElement*> graph_;
    // The elements being written in place, and the one whose own record is due now.
    std::unordered_set<const TElement*> inPlace_;
    const TElement* placing_ = nullptr;
};

class TStreamSaver : public Derive<TStreamSaver, TQuiraSaver> {
public:
    using Derive::Derive;
    void DoIt() override;

protected:
    void WriteHeader() override;
    void WriteClassEntry(const ClassEntry& entry) override;
    void WriteRecordHead() override;
    void UlozProperty() override;
    void WriteChildren(bool hasChildren) override;
    void WriteOrdinalValue(std::int32_t value) override;
    void WriteCharValue(std::uint8_t code) override;
    void WriteFloatValue(double value) override;
    void WriteStringValue(const std::string& value) override;
    void WriteElementValue(TElement* element) override;

    std::unique_ptr<modelfile::TTaggedWriter> writer_;
};

class TSave : public Derive<TSave, TStreamSaver> {
public:
    using Derive::Derive;
};

// The component-stream writer: each element's class, identity and what its WriteData adds.
// Its Name is the file name.
class TSaver : public Derive<TSaver, TRecursor> {
public:
    TSaver() { SetName("QUIRA.QRM"); }
    explicit TSaver(TEnvelopeTag t) : Derive(t) {}
    void DoIt() override;
    bool GoInside(TElement* element) override;
    bool VisitAfter(TElement* element) override { return true; }
    void Process(TElement* element) override;

private:
    std::unique_ptr<modelfile::TTaggedWriter> writer_;
    std::unordered_map<const TElement*, int> written_;
    int counter_ = 0;
};
