/*
 * Presents files, directories and drives as model elements whose properties read or change what
 * lies on disk. Naming a directory element starts a scan that builds a child for an entry, fills
 * its Entry, names it and attaches it; naming a subdirectory scans it in turn, so the tree grows
 * by recursion through SetFileName and Scan. A stack of the directories being read is shared by
 * those nested scans and stops them at links that lead back up. Stored names keep their own style,
 * Windows or POSIX, and go through the os functions to reach the native file. Drive elements add a
 * type worked out from the mount table.
 */
#include "framework/files/file_elements.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"

namespace fs = std::filesystem;

namespace {

// Both characters count on any host, because stored names may be Windows or POSIX paths.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Missing separators are handled one by one because npos is the largest size_t: std::max alone
// would return npos whenever one of the two kinds is absent.
std::size_t LastSeparator(const std::string& path) {
    const std::size_t a = path.rfind('/'), b = path.rfind('\\');
    if (a == std::string::npos) return b;
    if (b == std::string::npos) return a;
    return std::max(a, b);
}

// A stored Windows path ("C:...", "\..." or any backslash) takes "\", a POSIX path "/".
char SeparatorOf(const std::string& path) {
    // The colon test covers drive paths without a backslash, so "C:" and "C:/DATA" both take "\".
    if (path.find('\\') != std::string::npos || (path.size() >= 2 && path[1] == ':')) return '\\';
    // A bare name such as "data" has no separator to copy and falls back to "\".
    return path.find('/') != std::string::npos ? '/' : '\\';
}

// Appends a separator in the path's own style unless one of either kind is there already. An empty
// path becomes "\".
std::string WithSeparator(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back())) return path;
    return path + SeparatorOf(path);
}

// A path that ends in a separator has an empty name part.
std::string NamePart(const std::string& path) {
    const std::size_t s = LastSeparator(path);
    return s == std::string::npos ? path : path.substr(s + 1);
}

// Keeps the separator, so DirPart followed by NamePart gives the whole path again. SetName and
// SetPath build new names on that.
std::string DirPart(const std::string& path) {
    const std::size_t s = LastSeparator(path);
    return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

// The position of the extension's dot in the name part, npos for none.
std::size_t ExtDot(const std::string& path) {
    // The last dot counts if it comes after the last separator: in "dir.d/file" the dot belongs to
    // the directory and there is no extension. A leading dot does count, so ".profile" has the
    // extension "profile".
    const std::size_t dot = path.rfind('.');
    const std::size_t s = LastSeparator(path);
    if (dot == std::string::npos || (s != std::string::npos && dot < s)) return std::string::npos;
    return dot;
}

// Converts through the system clock to local time. tm_year counts from 1900 and tm_mon from 0,
// hence the two offsets.
rtl::TDateTime ToDateTime(fs::file_time_type t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    const std::time_t secs = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&secs, &local);
    return rtl::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           rtl::EncodeTime(local.tm_hour, local.tm_min, local.tm_sec);
}

// The reverse of ToDateTime: the whole part of the value gives the date, the fraction the time of
// day in local time.
fs::file_time_type FromDateTime(rtl::TDateTime d) {
    int y = 0, mo = 0, da = 0;
    rtl::DecodeDate(d, y, mo, da);
    const double secsOfDay = (d - static_cast<double>(static_cast<long long>(d))) * 86400.0;
    // Rounds to the nearest second, because a time held as a fraction of a day can come out just
    // below the whole second. For 10:20:30 the result is 37230, which splits into 37230 / 3600 =
    // 10, 620 % 60 = 20 and 37230 % 60 = 30. A value rounded up to 86400 gives hour 24, which
    // mktime carries into the next day.
    const int whole = static_cast<int>(secsOfDay + 0.5);
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = da;
    local.tm_hour = whole / 3600;
    local.tm_min = whole / 60 % 60;
    local.tm_sec = whole % 60;
    // A negative value lets mktime find out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&local));
    return std::chrono::file_clock::from_sys(sys);
}

// The entry of an existing path; a directory scan and ReadInfo both use it.
bool ReadEntry(const fs::path& native, TSearchRec& entry) {
    std::error_code ec;
    // status follows links, so a link is described by its target. A link without a target counts
    // as missing, and the entry then stays as it was.
    const fs::file_status st = fs::status(native, ec);
    if (ec || !fs::exists(st)) return false;
    const std::string name = native.filename().string();
    // The system and archive bits have no source on disk, so they are carried over from the old
    // entry; the other bits are built anew from the file.
    std::uint8_t attr = entry.Attr & (faSysFile | faArchive);
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) attr |= faReadOnly;
    if (!name.empty() && name[0] == '.') attr |= faHidden;
    if (fs::is_directory(st)) attr |= faDirectory;
    entry.Attr = attr;
    entry.Name = name;
    // Size is a signed 32-bit field, so a larger file is reported as 2147483647 bytes instead of
    // wrapping to a negative number. Directories and special files get 0.
    entry.Size = fs::is_regular_file(st) ? static_cast<std::int32_t>(std::min<std::uintmax_t>(fs::file_size(native, ec), INT32_MAX)) : 0;
    const auto t = fs::last_write_time(native, ec);
    entry.Time = ec ? 0 : ToDateTime(t);
    return true;
}

// Directories being read, by device and inode, so that a link back up is listed but not entered.
std::vector<std::pair<dev_t, ino_t>>& DescentPath() {
    // Used as a stack: the outermost directory is at the front, the one being read at the back. It
    // is static because the nested Scan calls run on different elements and have no other common
    // place.
    static std::vector<std::pair<dev_t, ino_t>> path;
    return path;
}

// stat follows links, so a link and the directory it leads to give the same pair. Comparing path
// names would miss that.
bool IdentityOf(const fs::path& dir, std::pair<dev_t, ino_t>& id) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

}  // namespace

// TFileElement -----------------------------------------------------------------------------------

bool TFileElement::ActsOnFiles() const { return !offline_ && !ModelReadingInProgress(); }

bool TFileElement::GetExists() { return os::FileExists(fileName_); }

// A name without a directory part reports "\", never an empty string.
std::string TFileElement::GetFilePath() const {
    const std::string dir = DirPart(fileName_);
    return dir.empty() ? std::string("\\") : dir;
}

std::string TFileElement::GetFileExt() const {
    const std::size_t dot = ExtDot(fileName_);
    return dot == std::string::npos ? std::string() : fileName_.substr(dot + 1);
}

// Accepts "txt" and ".txt" alike; an empty value removes the extension together with its dot. The
// file on disk is not renamed. The new name goes through the virtual SetFileName, so a directory
// element may read itself again.
void TFileElement::SetFileExt(const std::string& ext) {
    const std::size_t dot = ExtDot(fileName_);
    const std::string base = dot == std::string::npos ? fileName_ : fileName_.substr(0, dot);
    SetFileName(base + (ext.empty() || ext[0] == '.' ? ext : "." + ext));
}

std::string TFileElement::GetUpperName() const { return rtl::AnsiUpperCase(GetName()); }
std::string TFileElement::GetUpperExt() const { return rtl::AnsiUpperCase(GetFileExt()); }

// The entry takes the time first, so an offline element or one being loaded still holds the value.
// The file is dated only if it exists, and an error from the file system is dropped.
void TFileElement::SetFileTime(rtl::TDateTime t) {
    Entry.Time = t;
    if (!ActsOnFiles()) return;
    const fs::path native = os::ResolvePath(fileName_);
    std::error_code ec;
    if (!native.empty() && fs::exists(native, ec)) fs::last_write_time(native, FromDateTime(t), ec);
}

std::string TFileElement::GetFileTimeString() const { return rtl::DateTimeToStr(Entry.Time); }

void TFileElement::SetFileTimeString(const std::string& text) {
    try {
        SetFileTime(rtl::StrToDateTime(text));
    } catch (const std::exception&) {
    }
}

void TFileElement::SetAttributes(std::uint8_t attr) {
    // The whole byte is stored, including bits that have no effect on the file.
    Entry.Attr = attr;
    if (!ActsOnFiles()) return;
    // Only the read-only bit has a counterpart here: the owner's write permission.
    const fs::path native = os::ResolvePath(fileName_);
    std::error_code ec;
    if (native.empty() || !fs::exists(native, ec)) return;
    // The add and remove options change the owner's write bit alone and leave the rest of the
    // file's mode as it is.
    fs::permissions(native, fs::perms::owner_write,
                    (attr & faReadOnly) ? fs::perm_options::remove : fs::perm_options::add, ec);
}

// Changes one bit and hands the whole byte to SetAttributes: with 32 stored, switching bit 1 on
// gives 33 and off gives 32 again. The owner's write permission is therefore set from the stored
// read-only bit whichever bit changes, which makes a current entry a precondition.
void TFileElement::SetAttr(std::uint8_t bit, bool on) { SetAttributes(on ? (Entry.Attr | bit) : (Entry.Attr & ~bit)); }

// Works as a trigger: false does nothing. It needs no ActsOnFiles check because it changes just
// the element's entry, and a file that cannot be found leaves the old entry in place.
void TFileElement::SetReadInfo(bool read) {
    if (!read) return;
    const fs::path native = os::ResolvePath(fileName_);
    if (!native.empty()) ReadEntry(native, Entry);
}

std::string TFileElement::GetName() const { return NamePart(fileName_); }

// When the element may not act on files the call stores nothing either, since the name is derived
// from FileName.
void TFileElement::SetName(const std::string& name) {
    if (!ActsOnFiles() || name.empty() || name == GetName()) return;
    const auto existing = os::FindExisting(fileName_);
    if (!existing || fileName_.empty()) return;
    std::error_code ec;
    // The new name is joined to the real parent directory of the file found, not to the stored
    // path, which may be in Windows form. A target in a directory that does not exist fails here.
    fs::rename(*existing, existing->parent_path() / name, ec);
    if (ec) return;
    // Entry and FileName follow only after the rename succeeded, so the element keeps naming a
    // file that exists. The stored directory part is reused to preserve its path style.
    Entry.Name = name;
    const std::string dir = DirPart(fileName_);
    SetFileName((dir.empty() ? std::string() : dir) + name);
}

// Values that can be worked out from FileName or Entry, such as Exists and UpperName, are marked
// as not stored.
void TFileElement::Publish(TPublisher<TFileElement>& p) {
    p.Unit("FileElements");
    p.Prop("Exists", &TFileElement::GetExists).Stored(false);
    p.Prop("FileName", &TFileElement::GetFileName, &TFileElement::SetFileName);
    p.Prop("FilePath", &TFileElement::GetFilePath).Stored(false);
    p.Prop("FileExt", &TFileElement::GetFileExt, &TFileElement::SetFileExt);
    p.Prop("UpperName", &TFileElement::GetUpperName).Stored(false);
    p.Prop("UpperExt", &TFileElement::GetUpperExt).Stored(false);
    p.Prop("FileSize", &TFileElement::GetFileSize).Stored(false);
    p.Prop("FileTime", &TFileElement::GetFileTime, &TFileElement::SetFileTime);
    p.Prop("FileTimeString", &TFileElement::GetFileTimeString, &TFileElement::SetFileTimeString);
    p.Prop("Attributes", &TFileElement::GetAttributes, &TFileElement::SetAttributes);
    // The accessors capture the bit by value because they are called after this function has
    // returned; p is captured by reference since the helper runs only within it. Bits published as
    // not writable get no setter.
    auto bit = [&p](const char* name, std::uint8_t b, bool writable) {
        if (writable)
            p.Prop(name, [b](TFileElement& f) { return f.HasAttr(b); }, [b](TFileElement& f, bool on) { f.SetAttr(b, on); });
        else
            p.Prop(name, [b](TFileElement& f) { return f.HasAttr(b); }).Stored(false);
    };
    bit("AttrReadOnly", faReadOnly, true);
    bit("AttrHidden", faHidden, true);
    bit("AttrSysFile", faSysFile, true);
    bit("AttrArchive", faArchive, true);
    bit("AttrVolumeID", faVolumeID, false);
    bit("AttrDirectory", faDirectory, false);
    p.Write("ReadInfo", &TFileElement::SetReadInfo).Stored(false);
}

// TDirectoryElement ------------------------------------------------------------------------------

bool TDirectoryElement::GetExists() { return os::DirectoryExists(fileName_); }

void TDirectoryElement::SetFileName(const std::string& name) {
    // An element inside another directory element ignores a new name completely and does not even
    // store it. Scan therefore has to name a child before attaching it.
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (As<TDirectoryElement>(GetOwner(i))) return;
    // A fresh element has an empty name, so assigning an empty one ends here too.
    if (rtl::AnsiSameText(name, fileName_)) return;
    fileName_ = name;
    if (!ActsOnFiles()) return;
    // The old children belong to the previous name and go before the new directory is read. If
    // that cannot be read, the element is left without children.
    FreeAll();
    Scan();
}

void TDirectoryElement::Scan() {
    const fs::path native = os::ResolvePath(fileName_);
    std::error_code ec;
    if (native.empty() || !fs::is_directory(native, ec)) return;
    std::pair<dev_t, ino_t> id{};
    if (!IdentityOf(native, id)) return;
    auto& path = DescentPath();
    path.push_back(id);
    // Pops the identity on any way out of Scan, an exception included. A leftover entry would make
    // later scans treat that directory as still being read.
    struct Leave {
        std::vector<std::pair<dev_t, ino_t>>& p;
        ~Leave() { p.pop_back(); }
    } leave{path};

    std::vector<fs::path> entries;
    // Errors are reported through ec instead of thrown; a failure midway ends the loop and the
    // entries gathered so far are still used.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    // The iterator's order is unspecified, so names are sorted. The comparison is by character
    // code, which puts "B" before "a".
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    // Children are named from the stored name, not the resolved one, so an entry h.txt below "C:\"
    // becomes "C:\h.txt".
    const std::string dir = WithSeparator(fileName_);
    for (const fs::path& entry : entries) {
        std::error_code sec;
        // Follows links, so a link to a directory is treated as a directory.
        const bool isDir = fs::is_directory(entry, sec);
        if (!isDir && DirOnly) continue;
        TFileElement* element = nullptr;
        const std::string full = dir + entry.filename().string();
        if (isDir) {
            auto* sub = new TDirectoryElement();
            // Must be set before SetFileName, which scans the subdirectory at once and passes the
            // flag further down.
            sub->DirOnly = DirOnly;
            ReadEntry(entry, sub->Entry);
            std::pair<dev_t, ino_t> subId{};
            // A directory already being read (a link back up) is listed, not entered again.
            if (IdentityOf(entry, subId) && std::find(path.begin(), path.end(), subId) != path.end())
                sub->fileName_ = full;
            else
                sub->SetFileName(full);
            element = sub;
        } else {
            element = new TFileElement();
            ReadEntry(entry, element->Entry);
            element->SetFileName(full);
        }
        // The comparison is case-sensitive: "b.PAS" becomes a unit element, "d.pas" stays a plain
        // file.
        if (element->GetFileExt() == "PAS") {
            auto* unit = new TPascalUnitElement();
            // The entry is copied while the plain element still exists, which saves reading the
            // file's data again.
            unit->Entry = element->Entry;
            unit->SetFileName(full);
            delete element;
            element = unit;
        }
        // Attached last, because from here on a directory child ignores SetFileName.
        SetNextElement(element);
    }
}

void TDirectoryElement::Publish(TPublisher<TDirectoryElement>& p) { p.Prop("DirOnly", &TDirectoryElement::DirOnly); }

// TLogicalDriveElement ---------------------------------------------------------------------------

namespace {

struct TMount {
    std::string device, point, type;
};

// Takes the first three fields of a mount line; getline consumes the remaining options so that the
// next round starts on a new line. If the file cannot be opened the list is empty.
std::vector<TMount> Mounts() {
    std::vector<TMount> out;
    std::ifstream in("/proc/self/mounts");
    TMount m;
    std::string rest;
    while (in >> m.device >> m.point >> m.type && std::getline(in, rest)) out.push_back(m);
    return out;
}

// Devices without a "/dev/" path, such as tmpfs, are not block devices and give false. So does a
// disk whose flag cannot be read.
bool IsRemovableBlockDevice(const std::string& device) {
    if (device.rfind("/dev/", 0) != 0) return false;
    std::string name = device.substr(5);
    // A partition's disk: sdb1 -> sdb.
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    // The flag is kept for the whole disk, not for a partition, which is why the digits were cut
    // off.
    std::ifstream in("/sys/block/" + name + "/removable");
    int removable = 0;
    return in >> removable && removable == 1;
}

}  // namespace

TDriveType TLogicalDriveElement::GetDriveType() const {
    const std::string root = os::DriveRoot(RootName);
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return TDriveType::DontExists;
    // Mount points are real paths, so links in the drive's folder have to be resolved before the
    // prefixes are compared.
    const std::string folder = fs::canonical(root, ec).string();
    if (ec) return TDriveType::DontExists;
    // The mount whose point is the longest prefix of the folder.
    const std::vector<TMount> mounts = Mounts();
    const TMount* best = nullptr;
    for (const TMount& m : mounts) {
        // The character after the prefix must be a slash, so "/mnt/a" does not match the folder
        // "/mnt/ab". The root mount needs its own test because its single slash is already part of
        // the prefix.
        const bool prefix = folder == m.point || m.point == "/" ||
                            (folder.rfind(m.point, 0) == 0 && folder.size() > m.point.size() && folder[m.point.size()] == '/');
        // For "/dev/shm/x" the points "/", "/dev" and "/dev/shm" match and the last wins. With
        // equal lengths the later line is taken, since a later mount on the same point covers the
        // earlier one. The pointer refers into mounts, which has to outlive it.
        if (prefix && (!best || m.point.size() >= best->point.size())) best = &m;
    }
    if (!best) return TDriveType::HardDisk;
    const std::string& t = best->type;
    if (t == "tmpfs" || t == "ramfs") return TDriveType::RAM;
    if (t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb" || t == "smbfs" || t == "smb3" || t == "fuse.sshfs")
        return TDriveType::Network;
    // The file system type decides before the device is looked at, so a udf volume on a removable
    // disk still counts as CDROM.
    if (t == "iso9660" || t == "udf") return TDriveType::CDROM;
    if (IsRemovableBlockDevice(best->device)) return TDriveType::Removable;
    return TDriveType::HardDisk;
}

// The letter matters for removable drives alone. The texts also end up in the drive names that
// TLocalComputerElement builds, so changing one changes those names.
std::string TLogicalDriveElement::DriveTypeText(TDriveType type, char letter) {
    switch (type) {
        case TDriveType::Unknown: return "UnKnown";
        case TDriveType::DontExists: return "not found ";
        case TDriveType::Removable: {
            // The cast to unsigned char keeps the argument in the range toupper accepts.
            const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            return up == 'A' || up == 'B' ? "Floppy disk" : "Removable disk";
        }
        case TDriveType::HardDisk: return "HD";
        case TDriveType::Network: return "REMOTE disk";
        case TDriveType::CDROM: return "CDROM";
        case TDriveType::RAM: return "RAM Disk";
    }
    return {};
}

std::string TLogicalDriveElement::GetDriveTypeString() const { return DriveTypeText(GetDriveType(), RootName); }

void TLogicalDriveElement::SetActive(bool active) {
    if (active != active_) {
        // RootName has to be set by now: 'C' gives the name "C:\", and assigning that name is what
        // triggers the scan.
        if (active)
            SetFileName(std::string(1, RootName) + ":\\");
        else
            FreeAll();
    }
    active_ = active;
}

void TLogicalDriveElement::Publish(TPublisher<TLogicalDriveElement>& p) {
    p.Prop("RootName", &TLogicalDriveElement::RootName);
    p.Prop("Active", &TLogicalDriveElement::GetActive, &TLogicalDriveElement::SetActive);
    // Published as the enumerator's position, for instance 3 for HardDisk, so reordering
    // TDriveType would change what scripts see.
    p.Prop("DriveType", [](TLogicalDriveElement& d) { return static_cast<std::int32_t>(d.GetDriveType()); }).Stored(false);
    p.Prop("DriveTypeString", &TLogicalDriveElement::GetDriveTypeString).Stored(false);
}

TLocalComputerElement::TLocalComputerElement() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // A letter with no folder in the drive table gets no element.
        if (os::DriveRoot(letter).empty()) continue;
        auto* drive = new TLogicalDriveElement();
        drive->RootName = letter;
        // RootName is set first because the type text is worked out from it. A letter C on a hard
        // disk is named "C HD".
        drive->SetName(std::string(1, letter) + " " + drive->GetDriveTypeString());
        SetNextElement(drive);
    }
}

// Small file holders -----------------------------------------------------------------------------

std::string TFileModel::GetPath() const { return DirPart(FileName); }

// Joins strings without touching a file. An empty path turns "a.txt" into "\a.txt".
void TFileModel::SetPath(const std::string& path) { FileName = WithSeparator(path) + NamePart(FileName); }

void TFileModel::Publish(TPublisher<TFileModel>& p) {
    p.Prop("FileName", &TFileModel::FileName);
    p.Prop("Path", &TFileModel::GetPath, &TFileModel::SetPath).Stored(false);
}

void TFilePathModel::Publish(TPublisher<TFilePathModel>& p) { p.Prop("Path1", &TFilePathModel::Path1); }

// The name is kept even when loading fails, with Error telling the reason. There is no comparison
// with the old name, so assigning the same one loads the file again.
void TFileBasedEntity::SetFileName(const std::string& name) {
    fileName_ = name;
    Error = 0;
    if (name.empty()) {
        Error = 11;
    } else if (!os::FileExists(name)) {
        Error = 12;
    } else {
        try {
            LoadFromFile(name);
        } catch (...) {
            // Whatever LoadFromFile throws ends here, so callers have to look at Error to notice a
            // failed load.
            Error = 13;
        }
    }
}

void TFileBasedEntity::Publish(TPublisher<TFileBasedEntity>& p) {
    p.Prop("FileName", &TFileBasedEntity::GetFileName, &TFileBasedEntity::SetFileName);
    p.Prop("Error", &TFileBasedEntity::Error);
}

// Opens the file anew for each call, so edits to it show at the next read. A missing key gives an
// empty text.
std::string TPascalUnitElement::DescriptionValue(const std::string& key) const {
    return os::TIniFile(fileName_).ReadString("Unit_Description", key, "");
}

void TPascalUnitElement::Publish(TPublisher<TPascalUnitElement>& p) {
    // The captured key points to a string literal, which stays valid for as long as the accessors
    // are used. The setter takes a value and drops it, so assigning one of these properties never
    // changes the source file.
    for (const char* key : {"Description", "Version", "Admin", "TechTopic", "Topic"})
        p.Prop(key, [key](TPascalUnitElement& u) { return u.DescriptionValue(key); }, [](TPascalUnitElement&, const std::string&) {});
}

// Finds the named child or creates and attaches it, so repeated calls return the same element.
// Reading one of the published parts is enough to create it.
TOwnerEntity* TPascalUnits::Part(const std::string& name) {
    if (auto* e = As<TOwnerEntity>(FindElementByName(name))) return e;
    auto* e = new TOwnerEntity();
    e->SetName(name);
    SetNextElement(e);
    return e;
}

void TPascalUnits::Publish(TPublisher<TPascalUnits>& p) {
    p.Prop("Admins", [](TPascalUnits& u) { return u.Part("Admins"); }).Stored(false);
    p.Prop("TechTopics", [](TPascalUnits& u) { return u.Part("Tech topics"); }).Stored(false);
    p.Prop("Topics", [](TPascalUnits& u) { return u.Part("Topics"); }).Stored(false);
    p.Prop("Units", [](TPascalUnits& u) { return u.Part("Units"); }).Stored(false);
    p.Write("NextUnit", &TPascalUnits::SetNextUnit).Stored(false);
}

void RegisterFileElementClasses() {
    // The flag makes repeated calls harmless, which callers such as the test fixture's SetUp rely
    // on.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass<TFileElement>();
    RegisterElementClass<TDirectoryElement>();
    RegisterElementClass<TLogicalDriveElement>();
    RegisterElementClass<TLocalComputerElement>();
    RegisterElementClass<TFileModel>();
    RegisterElementClass<TFilePathModel>();
    RegisterElementClass<TFileBasedEntity>();
    RegisterElementClass<TTextFileElement>();
    RegisterElementClass<TPascalUnitElement>();
    RegisterElementClass<TPascalUnits>();
}
