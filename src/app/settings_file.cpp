/*
 * Creates the ProfileFile for a path, owned by the caller as a ProfileStore.
 */
#include "app/settings_file.h"

#include "platform/profile_file.h"

namespace vandrel {

std::unique_ptr<ProfileStore> makeSettingsFile(const QString& path)
{
    return std::make_unique<ProfileFile>(path);
}

} // namespace vandrel
