#pragma once
// Saving a file so that a process killed midway leaves the old file byte for byte, or none: the
// content goes to a temporary file beside the target, is synced to the disk and then renamed over
// the target (a rename within one folder is atomic). The temporary is named "." + the target's
// name + "." + six random characters, in the target's folder.
//
//   os::TAtomicSave save(target);          // makes the temporary
//   WriteEverything(save.TempPath());      // any writer that writes a file by name
//   save.Commit();                         // sync, rename over the target, sync the folder
//
// Every failure raises rtl::Exception with a message that names the target file; the old file is
// then left as it was and the temporary is removed. Leaving without Commit removes it too.
#include <filesystem>
#include <string_view>

namespace os {

class TAtomicSave {
public:
    explicit TAtomicSave(const std::filesystem::path& target);
    ~TAtomicSave();
    TAtomicSave(const TAtomicSave&) = delete;
    TAtomicSave& operator=(const TAtomicSave&) = delete;

    const std::filesystem::path& TempPath() const { return temp_; }
    const std::filesystem::path& Target() const { return target_; }
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool done_ = false;
};

// The whole content at once, through TAtomicSave.
void SaveFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace os
