// Machine facts behind Device: identity files, uname, os-release, locale variables.
#include "engine/device/Device.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine {

std::string ScriptedAdvertisingIdBridge::GetAdvertisingId() {
  // Counted before the throw, so failed lookups show in the count too.
  ++calls;
  if (failure) throw std::runtime_error(*failure);
  return id;
}

namespace {

// A file that is missing or unreadable gives an empty string, which callers take as a sign to try
// their next source. Trailing spaces and line ends are trimmed, so a line of spaces counts as
// empty too.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("PRETTY_NAME=")) {
      std::string v = line.substr(12);
      // The size test leaves a lone quote as it is, since that one character is both front and
      // back.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return {};
}

std::string MachineModel() {
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  // Joins with a space only when both texts exist, so one missing file leaves no stray blank. With
  // neither, the model falls back to the uname machine, such as "Linux x86_64".
  std::string model = vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
  if (!model.empty()) return model;
  utsname u{};
  if (uname(&u) == 0) return std::string("Linux ") + u.machine;
  return "Unknown";
}

std::string MachineOs() {
  utsname u{};
  std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
  std::string name = OsReleaseName();
  // Pointer size gives the width of this process, not of the kernel: a 32-bit build on a 64-bit
  // kernel reports 32bit.
  std::string bits = sizeof(void*) == 8 ? "64bit" : "32bit";
  return kernel + (name.empty() ? "" : " " + name) + " " + bits;
}

std::string EnvLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to empty counts as unset, and the search goes on to the next.
    if (v != nullptr && v[0] != '\0') return v;
  }
  return "";
}

}  // namespace

std::string MachineIdentity() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = FirstLine(path);
    if (!id.empty()) return id;
  }
  char host[256] = {};
  // Passing one byte less than the buffer keeps the last zero as terminator even if the name is
  // cut short.
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') return host;
  return "unknown-machine";
}

std::string DerivedId(std::string_view identity, std::string_view purpose, std::size_t hexDigits) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), purpose.data(), static_cast<int>(purpose.size()),
       reinterpret_cast<const unsigned char*>(identity.data()), identity.size(), mac, &len);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len && out.size() < hexDigits; ++i) {
    out += kHex[mac[i] >> 4];
    out += kHex[mac[i] & 0xF];
  }
  // Each byte adds two digits, so an odd request overshoots by one: for 5, three bytes give 6 and
  // this trims the last. SHA-256 has 32 bytes, so a request above 64 still gives 64.
  out.resize(std::min(out.size(), hexDigits));
  return out;
}

std::string DerivedAdvertisingId(std::string_view identity) {
  std::string h = DerivedId(identity, "airport-engine advertising id", 32);
  h[12] = '4';                                            // version 4 shape
  // Takes the digit's character code modulo 4 to choose among the four allowed: '7' is 55,
  // remainder 3, giving 'b'. Indexes 12 and 16 open the third and fourth groups below.
  h[16] = "89ab"[static_cast<unsigned char>(h[16]) % 4];  // variant 1 shape
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20, 12);
}

namespace {
class MachineAdvertisingIdBridge final : public AdvertisingIdBridge {
 public:
  [[nodiscard]] std::string GetAdvertisingId() override { return DerivedAdvertisingId(MachineIdentity()); }
};
}  // namespace

Device::Device(DeviceDef def) : def_(std::move(def)) {
  std::string identity;
  // The machine is asked for its identity only when no id was given. The optionals are tested for
  // presence, so a field set to an empty string is kept and not replaced.
  if (!def_.deviceUniqueId) identity = MachineIdentity();
  uniqueId_ = def_.deviceUniqueId ? *def_.deviceUniqueId : DerivedId(identity, "airport-engine device id", 16);
  model_ = def_.deviceModel ? *def_.deviceModel : MachineModel();
  os_ = def_.operatingSystem ? *def_.operatingSystem : MachineOs();
  std::string locale = def_.locale ? *def_.locale : EnvLocale();
  language_ = LanguageFromLocale(locale);
  culture_ = CultureNameFromLocale(locale);
  bridge_ = def_.advertisingIdBridge ? def_.advertisingIdBridge : std::make_shared<MachineAdvertisingIdBridge>();
}

std::string Device::GetAdvertisingId() { return bridge_->GetAdvertisingId(); }

}  // namespace engine
