#pragma once
// The settings file "Vandrel.ini" as the frame opens it.

#include "image/profile_store.h"

#include <QString>

#include <memory>

namespace vandrel {

std::unique_ptr<ProfileStore> makeSettingsFile(const QString& path);

} // namespace vandrel
