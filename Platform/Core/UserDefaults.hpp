// The persistent key-value store: typed values in one JSON file, saved atomically after every change.
#pragma once

#include "Platform/Core/SetAsideCopies.hpp"
#include "Platform/Core/Value.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class UserDefaults {
public:
    // Loads the file if it exists. A file that cannot be read as a whole is kept aside as a backup (copied,
    // or moved when it cannot even be copied), reported, and the store starts empty; a single unreadable
    // entry is dropped the same way. A file that cannot be kept aside either is never saved over.
    // Backups sit beside the file as "<name>.corrupt-<seconds>[.<n>]" (SetAsideCopies): one per distinct
    // damaged content, at most `maximumSetAsideCopies`, the newest giving way first.
    // A folder where the file cannot be saved is reported at once; the store then keeps changes in memory.
    // An empty path makes a store that lives in memory only.
    explicit UserDefaults(std::filesystem::path file);
    // The player's store: defaults.json in the config folder.
    static std::filesystem::path standardPath();
    // The one store over standardPath(), opened on first use. Two stores over one file would overwrite
    // each other's keys, so everything that means "the player's store" shares this one.
    static std::shared_ptr<UserDefaults> standard();

    std::optional<Value> valueForKey(const std::string& key) const;
    // Stores the value, or removes the key when there is none, and saves at once.
    void setValueForKey(std::optional<Value> value, const std::string& key);
    void removeValueForKey(const std::string& key) { setValueForKey(std::nullopt, key); }

    std::optional<bool> boolForKey(const std::string& key) const;
    std::optional<std::int64_t> intForKey(const std::string& key) const;
    std::optional<std::uint64_t> uintForKey(const std::string& key) const;
    std::optional<double> doubleForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<Bytes> dataForKey(const std::string& key) const;

    static constexpr std::size_t maximumSetAsideCopies = SetAsideCopies::maximumCopies;

    std::vector<std::string> keys() const;
    const std::filesystem::path& path() const { return file_; }
    // Where the last unreadable file was kept, if this store had to set one aside.
    std::optional<std::filesystem::path> backupPath() const;

    // The JSON text a store with these values is saved as, and back (used by the store and its tests).
    static std::string encode(const std::map<std::string, Value>& values);
    // Decodes what it can; every entry or file-level problem is appended to `problems`.
    static std::map<std::string, Value> decode(const std::string& text, std::vector<std::string>& problems);

private:
    void load();
    void save(const std::map<std::string, Value>& values) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    std::optional<std::filesystem::path> backup_;
    // An unreadable file that could not be kept aside is never saved over.
    bool neverSave_ = false;
};

} // namespace platform
