/*
 * Moves a zip archive between disk and a list of name and bytes pairs by way of libzip. Reading
 * checks an entry's name and declared size before allocating memory for it, and an error abandons
 * the whole read. Writing fills a temporary file and commits it after the archive has closed
 * without error. FindPart then gives access to the bytes in place.
 */
#include "platform/doc/package.h"

#include <zip.h>

#include <memory>

#include "platform/os/atomic_save.h"
#include "platform/rtl/exception.h"

namespace doc {

namespace {

constexpr zip_int64_t kMaxParts = 4096;
constexpr zip_uint64_t kMaxPartSize = 256ull << 20;
constexpr zip_uint64_t kMaxTotalSize = 1ull << 30;

// Discarding closes the archive without writing. As the deleter of the unique_ptr it also runs
// when Fail throws halfway through the entries.
struct TZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
    throw rtl::Exception("Cannot read the document " + path.string() + ": " + why);
}

// Refuses ".." anywhere in the name, not just as a path step, so "a..b.xml" is rejected too.
bool SafeName(const std::string& n) {
    return !n.empty() && n[0] != '/' && n[0] != '\\' && n.find("..") == std::string::npos;
}

}  // namespace

TPackage ReadPackage(const std::filesystem::path& path) {
    int err = 0;
    std::unique_ptr<zip_t, TZipCloser> zip(zip_open(path.c_str(), ZIP_RDONLY, &err));
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        // The message is copied because its memory belongs to e, which is finished on the next
        // line.
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        Fail(path, why);
    }
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    if (n < 0 || n > kMaxParts) Fail(path, "too many parts");
    TPackage parts;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // libzip marks in valid which fields it filled in; name and size may be read when their
        // bits are set.
        if (zip_stat_index(zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            Fail(path, "a damaged part");
        const std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;  // a folder entry
        if (!SafeName(name)) Fail(path, "a part named \"" + name + "\"");
        // The single size is tested first, so total grows by at most 256 MB before its own test
        // and cannot overflow. Both tests come before the buffer is allocated.
        if (st.size > kMaxPartSize || (total += st.size) > kMaxTotalSize) Fail(path, "parts too large");
        zip_file_t* f = zip_fopen_index(zip.get(), i, 0);
        if (!f) Fail(path, "the part " + name + " cannot be opened");
        std::string bytes(st.size, '\0');
        const zip_int64_t got = st.size ? zip_fread(f, bytes.data(), st.size) : 0;
        // Closed before the result is judged, since Fail throws and nothing else would release f.
        zip_fclose(f);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) Fail(path, "the part " + name + " is damaged");
        parts.emplace_back(name, std::move(bytes));
    }
    return parts;
}

void WritePackage(const std::filesystem::path& path, const TPackage& parts) {
    os::TAtomicSave save(path);
    int err = 0;
    zip_t* zip = zip_open(save.TempPath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) throw rtl::Exception("Cannot save the document " + path.string());
    for (const auto& [name, bytes] : parts) {
        // The 0 leaves the buffer with the caller and makes no copy. libzip reads it during
        // zip_close, so parts must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        // After a successful add the archive owns the source; after a failed one it must be freed
        // here. With the overwrite flag, a later part of the same name replaces the earlier one.
        if (!src || zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            const std::string why = zip_strerror(zip);
            zip_discard(zip);
            throw rtl::Exception("Cannot save the document " + path.string() + ": " + why);
        }
    }
    // The data is written at this point, so errors such as a full disk show up here. A failed
    // close leaves the archive open, hence the discard, after its message has been copied.
    if (zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        throw rtl::Exception("Cannot save the document " + path.string() + ": " + why);
    }
    save.Commit();
}

// Exact, case-sensitive search in which the first match wins. The pointer refers into the vector
// and is invalid once parts are added or removed.
std::string* FindPart(TPackage& parts, const std::string& name) {
    for (auto& [n, bytes] : parts)
        if (n == name) return &bytes;
    return nullptr;
}

const std::string* FindPart(const TPackage& parts, const std::string& name) {
    // The cast is sound because the other overload changes nothing, and the result becomes const
    // again on return.
    return FindPart(const_cast<TPackage&>(parts), name);
}

}  // namespace doc
