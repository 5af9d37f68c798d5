#pragma once
// Checks that a writer saves safely: a process killed while saving, a folder it may not write.
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// Runs save in a child process and kills it (SIGKILL) as soon as a temporary file beside target
// ("." + target's name + ".*") appears, that is while it is being written. False when the child
// ended before a temporary was seen (the save was too quick to be caught).
bool KillWhileSaving(const std::filesystem::path& target, const std::function<void()>& save);

// Makes the folder read-only and runs save in a child process, without root's rights when the
// tests run as root (root writes anywhere). Gives the message of the exception save raised, or
// "<no exception>". The folder is writable again afterwards.
std::string FailureInReadOnlyFolder(const std::filesystem::path& folder, const std::function<void()>& save);

}  // namespace testsupport
