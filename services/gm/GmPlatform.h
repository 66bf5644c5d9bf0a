// The platform facts and calls the services SDK needs: identity, version, language, store page.
#pragma once

#include <optional>
#include <string>

namespace airport::GmPlatform {

enum class Kind { Android, IPhone, Other };

/// The platform the game runs on (a development host counts as Other unless set up as a phone).
[[nodiscard]] Kind Platform();
/// The application's package identifier, e.g. "com.studio.airport".
[[nodiscard]] std::string PackageIdentifier();
/// The application's version text, a plain decimal number such as "1.4".
[[nodiscard]] std::string ApplicationVersion();
/// The system language's name ("English", ..., "Unknown").
[[nodiscard]] std::string SystemLanguage();
/// The current culture's name ("en-GB"); empty for the invariant culture.
[[nodiscard]] std::string CultureName();
/// The device's own unique id (the platform's secure-settings id).
[[nodiscard]] std::string DeviceUniqueId();
[[nodiscard]] std::string DeviceModel();
[[nodiscard]] std::string DeviceOs();
/// The platform's advertising id; none with `error` set when the lookup failed.
[[nodiscard]] std::optional<std::string> LookUpAdvertisingId(std::string* error);
/// Opens `url` with the platform's URL opener.
void OpenUrl(const std::string& url);

}  // namespace airport::GmPlatform
