#pragma once
// Small element classes with one published property of every stored kind, and helpers that
// capture the code-8 warnings and read files, shared by the model-file tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/world/messages.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace mftest {

enum TMfColour { mcRed, mcGreen, mcBlue };
inline const TEnumInfo& EnumInfo(TMfColour) {
    static const TEnumInfo info("TMfColour", {"mcRed", "mcGreen", "mcBlue"});
    return info;
}

// A leaf with two values.
class TMfValue : public Derive<TMfValue, TElement> {
public:
    int N = 0;
    std::string S;
    static void Publish(TPublisher<TMfValue>& p) {
        p.Prop("N", &TMfValue::N);
        p.Prop("S", &TMfValue::S);
    }
};

class TMfItem : public Derive<TMfItem, TOwnerEntity> {
public:
    ~TMfItem() override { delete part_; }
    int Count = 0;
    char Letter = 'A';
    TMfColour Colour = mcRed;
    bool Flag = false;
    double Weight = 0;
    std::string Title;
    std::string Code;
    TSet<TMfColour> Colours;
    // Not owned.
    TElement* Link = nullptr;
    // Owned, held outside the child list: written in place.
    TElement* GetPart() const { return part_; }
    void SetPart(TElement* e) {
        if (e == part_) return;
        delete part_;
        part_ = e;
    }
    int GetComputed() const { return Count * 2; }
    static void Publish(TPublisher<TMfItem>& p) {
        p.Prop("Count", &TMfItem::Count);
        p.Prop("Letter", &TMfItem::Letter);
        p.Prop("Colour", &TMfItem::Colour);
        p.Prop("Flag", &TMfItem::Flag);
        p.Prop("Weight", &TMfItem::Weight);
        p.Prop("Title", &TMfItem::Title);
        p.Prop("Code", &TMfItem::Code).Kind(tkString);
        p.Prop("Colours", &TMfItem::Colours);
        p.Prop("Link", &TMfItem::Link);
        p.Prop("Part", &TMfItem::GetPart, &TMfItem::SetPart);
        p.Prop("Computed", &TMfItem::GetComputed).Stored(false);
    }

private:
    TElement* part_ = nullptr;
};

class TMfGhost : public Derive<TMfGhost, TOwnerEntity> {
public:
    int Shade = 0;
    static void Publish(TPublisher<TMfGhost>& p) { p.Prop("Shade", &TMfGhost::Shade); }
};

inline void RegisterTestClasses() {
    RegisterCoreClasses();
    RegisterModelFileClasses();
    RegisterElementClass<TMfValue>();
    RegisterElementClass<TMfItem>();
}

// Collects the code-8 texts that reach the warning log while it lives.
class TWarnings {
public:
    TWarnings() : capture_(std::make_unique<TWarningCapture>()) {}
    std::vector<std::string> Texts() const { return capture_->Texts(); }
    bool Has(const std::string& text) const { return capture_->Contains(text); }
    // Forgets what was collected so far.
    void Restart() {
        capture_.reset();
        capture_ = std::make_unique<TWarningCapture>();
    }

private:
    std::unique_ptr<TWarningCapture> capture_;
};

inline std::string OutputPath(const std::string& name) { return (testsupport::ScratchDir() / name).string(); }

using testsupport::ReadBytes;
using testsupport::WriteBytes;

inline void Save(TElement* root, const std::string& path, bool noGandalf = false) {
    std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
    saver->NoGandalf = noGandalf;
    saver->SetInput(root);
    saver->DoIt();
}

// Loads a file; the caller owns the root (and everything it owns).
inline TElement* Load(const std::string& path, TEntity* container = nullptr) {
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
    if (container) loader->SetContainerEntity(container);
    loader->DoIt();
    return loader->GetOutput();
}

}  // namespace mftest
