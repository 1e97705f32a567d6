#pragma once
// The settings file as the core sees it: the two profile functions.

#include <string>

namespace vandrel {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // Value of key in section (names matched without letter case), or
    // defaultValue when the file, the section or the key is missing. At most
    // 254 characters come back.
    virtual std::string readString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const = 0;
    // Creates the file, the section or the key as needed and keeps every
    // other line. False when the file could not be written.
    virtual bool writeString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

} // namespace vandrel
