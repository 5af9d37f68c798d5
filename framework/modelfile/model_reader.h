#pragma once
// Readers of model files ("QRM0") and component streams ("TPF0"). A caller creates TLoad with
// a file name, calls DoIt, takes Output (the root of the graph read) and frees the tool; the
// tool does not own the graph.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/modelfile/file_warning.h"
#include "framework/modelfile/tagged_values.h"
#include "framework/tools/tool.h"

class TQuiraLoader : public Derive<TQuiraLoader, TTool> {
public:
    using Derive::Derive;
    ~TQuiraLoader() override;
    // A loader of class Cls (TLoad or a descendant) for a file.
    static TQuiraLoader* Create(const std::string& fileName, TClass cls = nullptr);

    std::string FileName;
    TQuickEntity* GetContainer() const { return list_; }
    void SetContainerEntity(TEntity* entity) { container_ = entity; }
    TEntity* ContainerEntity() const { return container_; }

    void DoIt() override;
    std::string ParamName(int index) override { return index == 0 ? "FileName" : "ContainerEntity"; }

    static void Publish(TPublisher<TQuiraLoader>& p);

protected:
    // One stored property of a class entry, mapped onto the class as it is now.
    struct StoredProperty {
        std::string name;
        TTypeKind lostTypeKind = tkUnknown;
        int mapped = -1;
        const TPropInfo* current = nullptr;
        bool lost = false;
        bool mishmash = false;
        TTypeKind TypeKind() const { return current ? current->Kind() : lostTypeKind; }
    };
    struct ClassEntry {
        std::string name;
        TClass cls = nullptr;
        std::vector<StoredProperty> props;
    };
    // A value read for SetStoredProperty, by kind.
    struct Value {
        std::int64_t ord = 0;
        double flt = 0;
        std::string str;
        TElement* element = nullptr;
        // A string with no conversion to the property's kind now.
        bool drop = false;
    };

    virtual void BeginLoad();
    virtual void EndLoad();
    virtual void StepProgress() {}
    virtual std::int64_t GetSourceSize() = 0;
    virtual void PrepareLoad();
    virtual void HandOverElements();
    virtual void NewClassList() { classes_.clear(); }
    virtual void ReadHeader() = 0;
    virtual void AfterHeader() {}
    virtual void ReadClassEntry() = 0;
    virtual void BeginClassEntry(const std::string& name);
    virtual void MapStoredProperty(const std::string& name, TTypeKind kind);
    virtual void ReadRecords() = 0;
    virtual void BeginElement(int classId);
    virtual void ReadProperties() = 0;
    virtual void SetStoredProperty(int storedIndex, TTypeKind kind, const Value& value);
    virtual void ReadChildren() = 0;
    virtual void AddChild(int fileIndex);

    // Frees every element read so far and forgets the element list.
    void DiscardElements();
    int ElementCount() const;
    TElement* ElementAt(int index) const;

    // A deque: entries stay in place while nested records add more.
    std::deque<ClassEntry> classes_;
    ClassEntry* currentClass_ = nullptr;
    TElement* current_ = nullptr;
    // Position of the current element in the element list.
    int currentPos_ = -1;
    // The element of the last record of the top-level list, and the one before it.
    TElement* lastTop_ = nullptr;
    TElement* beforeLastTop_ = nullptr;

private:
    TQuickEntity* list_ = nullptr;
    TEntity* container_ = nullptr;
};

class TStreamLoader : public Derive<TStreamLoader, TQuiraLoader> {
public:
    using Derive::Derive;
    void DoIt() override;

protected:
    void StepProgress() override;
    std::int64_t GetSourceSize() override;
    void ReadHeader() override;
    void ReadClassEntry() override;
    void ReadRecords() override;
    void ReadProperties() override;
    void ReadChildren() override;
    virtual void LoadComponentStream();

private:
    void ReadRecordList(int depth);
    Value ReadValue(const StoredProperty& prop);

    std::vector<std::uint8_t> source_;
    std::unique_ptr<modelfile::TTaggedReader> reader_;
    std::size_t lastReported_ = 0;
    static constexpr int kMaxNesting = 1000;
    int depth_ = 0;
    // The element of the last record of the list being read.
    TElement* lastRecord_ = nullptr;
};

class TLoad : public Derive<TLoad, TStreamLoader> {
public:
    using Derive::Derive;
};

// Reads a component stream; its Name is the file name.
class TLoader : public Derive<TLoader, TTool> {
public:
    TLoader() { SetName("QUIRA.QRM"); }
    explicit TLoader(TEnvelopeTag t) : Derive(t) {}
    void DoIt() override;
};

// Frees the elements of a load, listed in file order, whatever holds what among them (child
// lists, properties); what they hold of elements outside the list goes by the owner protocol.
void FreeReadElements(TQuickEntity& list);

// True while a loader reads a model file or stream: elements whose writers act on the world
// outside the model (file names, times, attributes) only store what they are given then.
bool ModelReadingInProgress();

// Registers the writers and readers that scripts create by name.
void RegisterModelFileClasses();
