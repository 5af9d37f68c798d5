/*
 * Offers the version data of one file as read-only properties that depend on FileName. Setting
 * FileName reads the file at once and replaces all earlier values; nothing is read again later,
 * even if the file changes. Error is the switch for the rest: while it holds a text, numbers read
 * as 0 and strings as empty.
 */
#pragma once
// Reader of the version strings a program file carries (see platform/os/version_info.h).
#include <cstdint>
#include <map>
#include <string>

#include "framework/core/persistent.h"

class TFileVersion : public Derive<TFileVersion, TPersistent> {
public:
    // Starts with an error text, so an object without a file already answers as a failed load.
    TFileVersion();
    explicit TFileVersion(TEnvelopeTag t) : Derive(t) {}

    const std::string& FileName() const { return fileName_; }
    // Loads the version block of the file; Error tells what went wrong.
    void SetFileName(const std::string& fileName);

    std::uint16_t MajorVersion() const;
    std::uint16_t MinorVersion() const;
    std::uint16_t Release() const;
    std::uint16_t Build() const;
    std::uint32_t FileFlagsMask() const;
    std::uint32_t FileFlags() const;
    // Empty after a successful load. Test it to tell a real version 0 from a failure.
    const std::string& Error() const { return error_; }
    std::string Language() const;

    // The names passed here are the keys looked up in the version block. A present but empty entry
    // gives "No CompanyName".
    std::string CompanyName() const { return InfoString("CompanyName"); }
    std::string FileDescription() const { return InfoString("FileDescription"); }
    std::string FileVersion() const { return InfoString("FileVersion"); }
    std::string InternalName() const { return InfoString("InternalName"); }
    std::string LegalCopyright() const { return InfoString("LegalCopyright"); }
    std::string OriginalFilename() const { return InfoString("OriginalFilename"); }
    std::string ProductName() const { return InfoString("ProductName"); }
    std::string ProductVersion() const { return InfoString("ProductVersion"); }

    // The string value of the name: "No " + name when present but empty, '' when absent.
    std::string InfoString(const std::string& name) const;

    static void Publish(TPublisher<TFileVersion>& p) {
        // The only property here with a setter; writing it triggers the load.
        p.Prop("FileName", &TFileVersion::FileName, &TFileVersion::SetFileName);
        p.Prop("MajorVersion", &TFileVersion::MajorVersion);
        p.Prop("MinorVersion", &TFileVersion::MinorVersion);
        p.Prop("Release", &TFileVersion::Release);
        p.Prop("Build", &TFileVersion::Build);
        p.Prop("FileFlagsMask", &TFileVersion::FileFlagsMask);
        p.Prop("FileFlags", &TFileVersion::FileFlags);
        p.Prop("Error", &TFileVersion::Error);
        p.Prop("Language", &TFileVersion::Language);
        p.Prop("CompanyName", &TFileVersion::CompanyName);
        p.Prop("FileDescription", &TFileVersion::FileDescription);
        p.Prop("FileVersion", &TFileVersion::FileVersion);
        p.Prop("InternalName", &TFileVersion::InternalName);
        p.Prop("LegalCopyright", &TFileVersion::LegalCopyright);
        p.Prop("OriginalFilename", &TFileVersion::OriginalFilename);
        p.Prop("ProductName", &TFileVersion::ProductName);
        p.Prop("ProductVersion", &TFileVersion::ProductVersion);
    }

private:
    // Resets the loaded values. Not to be confused with Release(), the third version number.
    void Release_();

    std::string fileName_;
    std::string error_;
    std::map<std::string, std::string> entries_;
    // Major, minor, release and build, in this order.
    std::uint16_t version_[4] = {};
    std::uint32_t flagsMask_ = 0, flags_ = 0;
    // Language and InfoString need this besides an empty error_.
    bool hasTranslation_ = false;
    std::uint16_t languageId_ = 0;
};
