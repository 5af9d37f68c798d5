#pragma once
// Files, directories and drives as model elements, so that scripts, selectors and loaders walk a
// directory tree like any element tree and read or change a file's attributes by property.
//
// On this system: a directory lists its entries in name order; read-only is the owner's write
// permission, hidden a name starting with ".", the volume-label bit is never set, and the system
// and archive bits stay in the element's entry without touching the file; times are modification
// times to the second. Stored Windows paths ("C:\DATA\x.txt") resolve through the drive table.
//
// While a model file is read, or for an envelope, the writers that act on the file (name, time,
// attributes, a directory's scan) only store: loading a model never renames, re-dates or changes
// the permissions of the files it names.
#include <cstdint>
#include <string>

#include "framework/core/entity.h"
#include "platform/rtl/date_time.h"

// Attribute bits of a directory entry.
enum : std::uint8_t { faReadOnly = 1, faHidden = 2, faSysFile = 4, faVolumeID = 8, faDirectory = 16, faArchive = 32 };

// A directory entry as a file search returns it.
struct TSearchRec {
    rtl::TDateTime Time = 0;
    std::int32_t Size = 0;
    std::uint8_t Attr = 0;
    std::string Name;
};

class TFileElement : public Derive<TFileElement, TOwnerEntity> {
public:
    TFileElement() = default;
    explicit TFileElement(TEnvelopeTag t) : Derive(t), offline_(true) {}

    TSearchRec Entry;

    virtual bool GetExists();
    std::string GetFileName() const { return fileName_; }
    virtual void SetFileName(const std::string& name) { fileName_ = name; }
    // The directory part with its trailing separator ("/" for a POSIX path, "\" otherwise).
    std::string GetFilePath() const;
    std::string GetFileExt() const;
    void SetFileExt(const std::string& ext);
    std::string GetUpperName() const;
    std::string GetUpperExt() const;
    std::int32_t GetFileSize() const { return Entry.Size; }
    rtl::TDateTime GetFileTime() const { return Entry.Time; }
    void SetFileTime(rtl::TDateTime t);
    std::string GetFileTimeString() const;
    // A text that does not parse is ignored.
    void SetFileTimeString(const std::string& text);
    std::uint8_t GetAttributes() const { return Entry.Attr; }
    void SetAttributes(std::uint8_t attr);
    bool HasAttr(std::uint8_t bit) const { return (Entry.Attr & bit) != 0; }
    void SetAttr(std::uint8_t bit, bool on);
    // True reads the entry of the file FileName names.
    void SetReadInfo(bool read);

    // The file-name part of FileName.
    std::string GetName() const override;
    // Renames a file that exists at FileName within its directory; a failed rename changes nothing.
    void SetName(const std::string& name) override;
    bool IsNameStored() const override { return false; }
    static void Publish(TPublisher<TFileElement>& p);

protected:
    // Writers act on the file only for a live element outside model reading.
    bool ActsOnFiles() const;
    std::string fileName_;
    bool offline_ = false;
};

class TDirectoryElement : public Derive<TDirectoryElement, TFileElement> {
public:
    using Derive::Derive;
    bool DirOnly = false;

    bool GetExists() override;
    // Stores the name and reads the directory, the whole tree below with it. Nothing when the
    // name is the present one (letter case aside) or when a directory element holds this one.
    void SetFileName(const std::string& name) override;
    static void Publish(TPublisher<TDirectoryElement>& p);

private:
    void Scan();
};

enum class TDriveType { Unknown, DontExists, Removable, HardDisk, Network, CDROM, RAM };

class TLogicalDriveElement : public Derive<TLogicalDriveElement, TDirectoryElement> {
public:
    using Derive::Derive;
    char RootName = 0;

    bool GetActive() const { return active_; }
    // True scans the drive's root, false frees the children.
    void SetActive(bool active);
    // From the mount of the folder the drive letter maps to.
    TDriveType GetDriveType() const;
    std::string GetDriveTypeString() const;
    static std::string DriveTypeText(TDriveType type, char letter);

    // A plain stored name.
    std::string GetName() const override { return TOwnerEntity::GetName(); }
    void SetName(const std::string& name) override { TOwnerEntity::SetName(name); }
    bool IsNameStored() const override { return TOwnerEntity::IsNameStored(); }
    static void Publish(TPublisher<TLogicalDriveElement>& p);

private:
    bool active_ = false;
};

// The drives the drive table maps, in letter order, named "<letter> <type>"; not scanned.
class TLocalComputerElement : public Derive<TLocalComputerElement, TOwnerEntity> {
public:
    TLocalComputerElement();
    explicit TLocalComputerElement(TEnvelopeTag t) : Derive(t) {}
};

class TFileModel : public Derive<TFileModel, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string FileName;
    virtual std::string GetPath() const;
    // FileName becomes the value with a trailing separator and the old file-name part.
    virtual void SetPath(const std::string& path);
    static void Publish(TPublisher<TFileModel>& p);
};

class TFilePathModel : public Derive<TFilePathModel, TFileModel> {
public:
    using Derive::Derive;
    std::string Path1;
    static void Publish(TPublisher<TFilePathModel>& p);
};

// An entity loaded from a file: Error 11 for no name, 12 for a missing file, 13 when loading raised.
class TFileBasedEntity : public Derive<TFileBasedEntity, TOwnerEntity> {
public:
    using Derive::Derive;
    std::int32_t Error = 0;
    std::string GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    virtual void LoadFromFile(const std::string&) {}
    virtual void SaveToFile(const std::string&) {}
    static void Publish(TPublisher<TFileBasedEntity>& p);

private:
    std::string fileName_;
};

class TTextFileElement : public Derive<TTextFileElement, TFileElement> {
public:
    using Derive::Derive;
};

// A source file with a description section "Unit_Description" read as an ini file.
class TPascalUnitElement : public Derive<TPascalUnitElement, TFileElement> {
public:
    using Derive::Derive;
    std::string DescriptionValue(const std::string& key) const;
    static void Publish(TPublisher<TPascalUnitElement>& p);
};

class TPascalUnits : public Derive<TPascalUnits, TOwnerEntity> {
public:
    using Derive::Derive;
    TOwnerEntity* Part(const std::string& name);
    void SetNextUnit(TFileElement*) {}
    static void Publish(TPublisher<TPascalUnits>& p);
};

// Registers the ten file-system classes, once, in their fixed order.
void RegisterFileElementClasses();
